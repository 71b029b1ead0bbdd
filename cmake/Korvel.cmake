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
        # Every symbol must come from the library itself or one it links: a layer that calls one
        # above it fails here rather than when a program happens to link both.
        target_link_options(${nombre} PRIVATE LINKER:--no-undefined)
    else()
        add_library(${nombre} STATIC ${A_UNPARSED_ARGUMENTS})
    endif()
    if(A_SIN_PCH)
        set_target_properties(${nombre} PROPERTIES KVL_SIN_PCH ON)
    endif()
    # The symbol check (scripts/simbolos) looks at every library of the project.
    set_property(GLOBAL APPEND PROPERTY KVL_BIBLIOTECAS ${nombre})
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

# kvl_prueba(NOMBRE fuentes... [ENLACES libs...] [ETIQUETAS unit|gui|db ...] [DEFINICIONES defs...]
#            [DEPENDE targets...] [APARTE suites...])
# A gtest suite named in APARTE runs as a CTest test of its own, NOMBRE.SUITE, so that a long
# suite's cases run beside the others' instead of after them within one test's time.
# Each suite is one CTest test of its own process, with its own databases; suites that need the
# database get the private cluster fixture and run in parallel with the others. The suites of one
# folder share one executable (pruebas_<folder>), each test selecting its own suites by filter: one
# link instead of one per suite.
set(KVL_LOTE_PRUEBAS 8 CACHE STRING "Suites por unidad de compilación de las pruebas")

function(kvl_prueba nombre)
    cmake_parse_arguments(A "" "" "ENLACES;ETIQUETAS;DEFINICIONES;DEPENDE;APARTE" ${ARGN})
    file(RELATIVE_PATH carpeta "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX REPLACE "/tests$" "" carpeta "${carpeta}")
    string(REPLACE "/" "_" carpeta "${carpeta}")
    set(ejecutable pruebas_${carpeta})

    get_directory_property(suites KVL_SUITES)
    if(NOT suites)
        cmake_language(DEFER CALL kvl_ejecutable_pruebas)
    endif()
    set_property(DIRECTORY APPEND PROPERTY KVL_SUITES ${nombre})
    set_property(DIRECTORY PROPERTY KVL_EJECUTABLE ${ejecutable})
    set_property(DIRECTORY APPEND PROPERTY KVL_ENLACES ${A_ENLACES})
    set_property(DIRECTORY APPEND PROPERTY KVL_DEFINICIONES ${A_DEFINICIONES})
    set_property(DIRECTORY APPEND PROPERTY KVL_DEPENDE ${A_DEPENDE})

    # The gtest suites a source defines make its filter; a name two sources share would run in both
    # tests (and mix two fixtures in one suite), so it is refused here.
    set(filtro "")
    foreach(fuente IN LISTS A_UNPARSED_ARGUMENTS)
        get_filename_component(fuente "${fuente}" ABSOLUTE)
        set_property(DIRECTORY APPEND PROPERTY KVL_FUENTES ${fuente})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fuente})
        file(STRINGS "${fuente}" lineas REGEX "^[ \t]*TEST(_F|_P)?[ \t]*\\([ \t]*[A-Za-z0-9_]+[ \t]*,")
        set(propias "")
        foreach(linea IN LISTS lineas)
            string(REGEX REPLACE "^[ \t]*TEST(_F|_P)?[ \t]*\\([ \t]*([A-Za-z0-9_]+).*" "\\2" suite "${linea}")
            list(APPEND propias ${suite})
        endforeach()
        list(REMOVE_DUPLICATES propias)
        if(NOT propias)
            message(FATAL_ERROR "${fuente}: no se encontró ninguna suite TEST, TEST_F o TEST_P")
        endif()
        foreach(suite IN LISTS propias)
            get_directory_property(duena KVL_SUITE_${suite})
            if(duena)
                message(FATAL_ERROR "La suite de gtest ${suite} está en ${duena} y en ${fuente}: "
                    "cada archivo de pruebas de una carpeta usa nombres de suite propios")
            endif()
            set_property(DIRECTORY PROPERTY KVL_SUITE_${suite} ${fuente})
            if(NOT suite IN_LIST A_APARTE)
                list(APPEND filtro "${suite}.*" "*/${suite}.*")
            endif()
        endforeach()
    endforeach()
    list(JOIN filtro ":" filtro)

    set(pruebas ${nombre})
    add_test(NAME ${nombre} COMMAND ${ejecutable} --gtest_brief=1 --gtest_filter=${filtro})
    foreach(suite IN LISTS A_APARTE)
        get_directory_property(duena KVL_SUITE_${suite})
        if(NOT duena)
            message(FATAL_ERROR "${nombre}: la suite ${suite} de APARTE no está en sus fuentes")
        endif()
        add_test(NAME ${nombre}.${suite} COMMAND ${ejecutable} --gtest_brief=1 --gtest_filter=${suite}.*:*/${suite}.*)
        list(APPEND pruebas ${nombre}.${suite})
    endforeach()
    set_tests_properties(${pruebas} PROPERTIES LABELS "${A_ETIQUETAS}" TIMEOUT 600
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KVL_PGDIR=${KVL_PGDIR_PRUEBAS};KVL_RAIZ=${PROJECT_SOURCE_DIR}")
    if("db" IN_LIST A_ETIQUETAS)
        set_tests_properties(${pruebas} PROPERTIES FIXTURES_REQUIRED cluster_pruebas)
    endif()
endfunction()

# Called once at the end of a folder with suites: builds its executable. The suites compile in
# batches, each source wrapped in a namespace of its own so that file-local names of different
# suites never meet: the batch first includes every header its sources include, at file scope, so
# that the includes inside the namespaces find them already read. A source that declares a QObject
# compiles alone, where moc finds it.
function(kvl_ejecutable_pruebas)
    get_directory_property(ejecutable KVL_EJECUTABLE)
    get_directory_property(fuentes KVL_FUENTES)
    get_directory_property(enlaces KVL_ENLACES)
    get_directory_property(definiciones KVL_DEFINICIONES)
    get_directory_property(depende KVL_DEPENDE)
    list(REMOVE_DUPLICATES enlaces)

    set(solas "")
    set(lote "")
    set(lotes "")
    set(moc OFF)
    foreach(fuente IN LISTS fuentes)
        file(STRINGS "${fuente}" con_qobject REGEX "Q_OBJECT")
        if(con_qobject)
            list(APPEND solas ${fuente})
            set(moc ON)
        else()
            list(APPEND lote ${fuente})
            list(LENGTH lote n)
            if(n EQUAL KVL_LOTE_PRUEBAS)
                list(JOIN lote "|" lote)
                list(APPEND lotes "${lote}")
                set(lote "")
            endif()
        endif()
    endforeach()
    if(lote)
        list(JOIN lote "|" lote)
        list(APPEND lotes "${lote}")
    endif()

    set(unidades "")
    set(i 0)
    foreach(lote IN LISTS lotes)
        string(REPLACE "|" ";" miembros "${lote}")
        set(cabeceras "")
        set(cuerpo "")
        foreach(fuente IN LISTS miembros)
            get_filename_component(dir "${fuente}" DIRECTORY)
            get_filename_component(base "${fuente}" NAME_WE)
            file(STRINGS "${fuente}" includes REGEX "^#include[ \t]")
            foreach(inc IN LISTS includes)
                # A header beside the source is named by its full path: the batch lives elsewhere.
                if(inc MATCHES "^#include[ \t]+\"([^\"]+)\"")
                    set(cabecera "${CMAKE_MATCH_1}")
                    if(EXISTS "${dir}/${cabecera}")
                        set(inc "#include \"${dir}/${cabecera}\"")
                    endif()
                endif()
                list(APPEND cabeceras "${inc}")
            endforeach()
            string(APPEND cuerpo "namespace kvl_${base} {\n#include \"${fuente}\"\n}\n")
        endforeach()
        list(REMOVE_DUPLICATES cabeceras)
        list(JOIN cabeceras "\n" cabeceras)
        set(unidad "${CMAKE_CURRENT_BINARY_DIR}/${ejecutable}_${i}.cpp")
        file(GENERATE OUTPUT "${unidad}" CONTENT "${cabeceras}\n\n${cuerpo}")
        list(APPEND unidades "${unidad}")
        math(EXPR i "${i} + 1")
    endforeach()

    add_executable(${ejecutable} ${unidades} ${solas})
    set_target_properties(${ejecutable} PROPERTIES KVL_PCH kvl_pch_pruebas AUTOUIC OFF AUTOMOC ${moc}
        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/pruebas")
    kvl_opciones(${ejecutable})
    target_link_libraries(${ejecutable} PRIVATE kvl_pruebas ${enlaces})
    if(definiciones)
        target_compile_definitions(${ejecutable} PRIVATE ${definiciones})
    endif()
    if(depende)
        add_dependencies(${ejecutable} ${depende})
    endif()
endfunction()
