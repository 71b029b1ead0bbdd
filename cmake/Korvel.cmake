# Shared build helpers: every library, program and test gets the same warnings, Qt settings and
# precompiled header, so the precompiled header can be reused across targets.

set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)

# The tests' Debug build links the project's libraries shared: some 170 suite executables then
# each link only their own objects instead of copying the frame and the forms with their debug
# information. The programs users run (RelWithDebInfo) stay linked statically.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(kvl_compartidas_omision ON)
else()
    set(kvl_compartidas_omision OFF)
endif()
option(KVL_UNIDAD "Bibliotecas y programas compilados por lotes de fuentes" ON)
set(KVL_LOTE_UNIDAD 8 CACHE STRING "Fuentes por unidad de compilación")
option(KVL_COMPARTIDAS "Bibliotecas del proyecto compartidas" ${kvl_compartidas_omision})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")

# Sources compile in batches: each translation unit then parses the headers and instantiates the
# templates the batch shares once. A batch holds the sources in the order the target lists them.
function(kvl_unidad destino)
    if(KVL_UNIDAD)
        set_target_properties(${destino} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${KVL_LOTE_UNIDAD})
        # GCC spares a source's own classes this warning, but not those of a source the batch includes.
        target_compile_options(${destino} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

function(kvl_opciones destino)
    target_compile_options(${destino} PRIVATE -Wall -Wextra -Wshadow -Wsuggest-override)
    target_compile_definitions(${destino} PRIVATE QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER
        QT_NO_CAST_FROM_BYTEARRAY QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
    target_include_directories(${destino} PRIVATE ${PROJECT_SOURCE_DIR})
    get_target_property(sin_pch ${destino} KVL_SIN_PCH)
    get_target_property(pch ${destino} KVL_PCH)
    if(NOT pch)
        set(pch kvl_pch)
    endif()
    if(NOT sin_pch)
        target_precompile_headers(${destino} REUSE_FROM ${pch})
    endif()
endfunction()

# kvl_biblioteca(NOMBRE fuentes... [SIN_PCH] [ENLACES libs...] [PRIVADOS libs...])
# SIN_PCH: a library that must build without QtWidgets, which the shared precompiled header holds.
# PRIVADOS are libraries only the library's own sources use: their headers stay out of its users'
# reach (a static library still passes them on to the programs' link).
function(kvl_biblioteca nombre)
    cmake_parse_arguments(A "SIN_PCH" "" "ENLACES;PRIVADOS" ${ARGN})
    if(KVL_COMPARTIDAS)
        add_library(${nombre} SHARED ${A_UNPARSED_ARGUMENTS})
        # Nothing is exported selectively; without the export macro the objects compile as the
        # static library's do and share their ccache entries.
        set_target_properties(${nombre} PROPERTIES DEFINE_SYMBOL "")
    else()
        add_library(${nombre} STATIC ${A_UNPARSED_ARGUMENTS})
    endif()
    if(A_SIN_PCH)
        set_target_properties(${nombre} PROPERTIES KVL_SIN_PCH ON)
    endif()
    kvl_unidad(${nombre})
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
    kvl_unidad(${nombre})
    kvl_opciones(${nombre})
    target_link_libraries(${nombre} PRIVATE ${A_ENLACES})
endfunction()

# kvl_prueba(NOMBRE fuentes... [ENLACES libs...] [ETIQUETAS unit|gui|db ...])
# One test executable is one CTest test; suites that need the database get the private cluster
# fixture and run in parallel with the others.
function(kvl_prueba nombre)
    cmake_parse_arguments(A "" "" "ENLACES;ETIQUETAS" ${ARGN})
    add_executable(${nombre} ${A_UNPARSED_ARGUMENTS})
    set_target_properties(${nombre} PROPERTIES KVL_PCH kvl_pch_pruebas AUTOUIC OFF
        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/pruebas")
    # Few suites declare a QObject; moc on the others costs a scan and an empty translation unit
    # that loads the precompiled header, per suite.
    set(moc OFF)
    foreach(fuente IN LISTS A_UNPARSED_ARGUMENTS)
        get_filename_component(fuente "${fuente}" ABSOLUTE)
        file(STRINGS "${fuente}" con_qobject REGEX "Q_OBJECT")
        if(con_qobject)
            set(moc ON)
        endif()
    endforeach()
    set_target_properties(${nombre} PROPERTIES AUTOMOC ${moc})
    kvl_opciones(${nombre})
    target_link_libraries(${nombre} PRIVATE kvl_pruebas ${A_ENLACES})
    add_test(NAME ${nombre} COMMAND ${nombre} --gtest_brief=1)
    set_tests_properties(${nombre} PROPERTIES LABELS "${A_ETIQUETAS}" TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KVL_PGDIR=${KVL_PGDIR_PRUEBAS};KVL_RAIZ=${PROJECT_SOURCE_DIR}")
    if("db" IN_LIST A_ETIQUETAS)
        set_tests_properties(${nombre} PROPERTIES FIXTURES_REQUIRED cluster_pruebas)
    endif()
endfunction()
