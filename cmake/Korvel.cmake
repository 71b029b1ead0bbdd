# Shared build helpers: every library, program and test gets the same warnings, Qt settings and
# precompiled header, so the precompiled header can be reused across targets.

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)

function(kvl_opciones destino)
    target_compile_options(${destino} PRIVATE -Wall -Wextra -Wshadow -Wsuggest-override)
    target_compile_definitions(${destino} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER
        QT_NO_CAST_FROM_BYTEARRAY QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
    target_include_directories(${destino} PRIVATE ${PROJECT_SOURCE_DIR})
    get_target_property(sin_pch ${destino} KVL_SIN_PCH)
    if(NOT destino STREQUAL "kvl_pch" AND NOT sin_pch)
        target_precompile_headers(${destino} REUSE_FROM kvl_pch)
    endif()
endfunction()

# kvl_biblioteca(NOMBRE fuentes... [SIN_PCH] [ENLACES libs...] [PRIVADOS libs...])
# SIN_PCH: a library that must build without QtWidgets, which the shared precompiled header holds.
# PRIVADOS are libraries only the library's own sources use: their headers stay out of its users'
# reach (they are still linked into the programs, as a static library needs).
function(kvl_biblioteca nombre)
    cmake_parse_arguments(A "SIN_PCH" "" "ENLACES;PRIVADOS" ${ARGN})
    add_library(${nombre} STATIC ${A_UNPARSED_ARGUMENTS})
    if(A_SIN_PCH)
        set_target_properties(${nombre} PROPERTIES KVL_SIN_PCH ON)
    endif()
    kvl_opciones(${nombre})
    target_include_directories(${nombre} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${nombre} PUBLIC ${A_ENLACES})
    if(A_PRIVADOS)
        target_link_libraries(${nombre} PRIVATE ${A_PRIVADOS})
    endif()
endfunction()

# kvl_programa(NOMBRE fuentes... [ENLACES libs...])
function(kvl_programa nombre)
    cmake_parse_arguments(A "" "" "ENLACES" ${ARGN})
    add_executable(${nombre} ${A_UNPARSED_ARGUMENTS})
    kvl_opciones(${nombre})
    target_link_libraries(${nombre} PRIVATE ${A_ENLACES})
endfunction()

# kvl_prueba(NOMBRE fuentes... [ENLACES libs...] [ETIQUETAS unit|gui|db ...])
# One test executable is one CTest test; suites that need the database get the private cluster
# fixture and run in parallel with the others.
function(kvl_prueba nombre)
    cmake_parse_arguments(A "" "" "ENLACES;ETIQUETAS" ${ARGN})
    add_executable(${nombre} ${A_UNPARSED_ARGUMENTS})
    kvl_opciones(${nombre})
    set_target_properties(${nombre} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/pruebas")
    target_link_libraries(${nombre} PRIVATE kvl_pruebas ${A_ENLACES})
    add_test(NAME ${nombre} COMMAND ${nombre} --gtest_brief=1)
    set_tests_properties(${nombre} PROPERTIES LABELS "${A_ETIQUETAS}" TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KVL_PGDIR=${KVL_PGDIR_PRUEBAS};KVL_RAIZ=${PROJECT_SOURCE_DIR}")
    if("db" IN_LIST A_ETIQUETAS)
        set_tests_properties(${nombre} PROPERTIES FIXTURES_REQUIRED cluster_pruebas)
    endif()
endfunction()
