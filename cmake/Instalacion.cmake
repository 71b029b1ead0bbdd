# What `cmake --install` puts where a Linux system keeps it (GNUInstallDirs), and the Debian package
# CPack makes of it (cpack -G DEB in the build folder). The programs find what is shipped with them
# relative to their own folder (KVL_CARPETA_DATOS), so a staging install runs as the real one does.
set(kvl_programas KVL_GN KVL_IN KVL_FA KVL_PV KVL_SYNC KVL_INF)
install(TARGETS ${kvl_programas} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(KVL_COMPARTIDAS)
    # The Debug build's programs link the project's libraries shared: they go with them, in a
    # folder of their own that the programs name relative to theirs.
    get_property(kvl_instala_bibliotecas GLOBAL PROPERTY KVL_BIBLIOTECAS)
    install(TARGETS ${kvl_instala_bibliotecas} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/korvel)
    file(RELATIVE_PATH kvl_bibliotecas_relativa "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/korvel")
    set_target_properties(${kvl_programas} PROPERTIES INSTALL_RPATH "$ORIGIN/${kvl_bibliotecas_relativa}")
    set_target_properties(${kvl_instala_bibliotecas} PROPERTIES INSTALL_RPATH "$ORIGIN")
endif()

# Report templates and the capture template, where Carpeta_Datos_Sistema() finds them.
install(DIRECTORY reports/ DESTINATION ${KVL_INSTALA_DATOS}/reportes FILES_MATCHING PATTERN "*.rpt")
install(FILES ${KVL_PLANTILLA_CAPTURA} DESTINATION ${KVL_INSTALA_DATOS})

# kvl-db with its SQL in the data folder, its compiled helpers beside it in libexec, and a command
# in bin that runs it from there.
set(kvl_db_instalado ${KVL_INSTALA_DATOS}/database)
install(PROGRAMS database/kvl-db DESTINATION ${kvl_db_instalado})
install(FILES database/logins.sql database/orden_codigos.sql database/derechos database/ejecucion
    DESTINATION ${kvl_db_instalado})
install(DIRECTORY database/comun database/central database/store database/demo database/capture
    DESTINATION ${kvl_db_instalado})
install(TARGETS kvl-clave kvl-clave-lote RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/korvel)
file(RELATIVE_PATH kvl_db_relativa "${CMAKE_INSTALL_FULL_BINDIR}" "${KVL_INSTALA_DATOS_FULL}/database/kvl-db")
file(RELATIVE_PATH kvl_ayudantes_relativa "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBEXECDIR}/korvel")
configure_file(${PROJECT_SOURCE_DIR}/cmake/kvl-db.in ${CMAKE_BINARY_DIR}/instalacion/kvl-db @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/instalacion/kvl-db DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvel)
install(FILES database/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvel RENAME README.database.md)
install(FILES sync/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvel RENAME README.sync.md)
install(FILES docs/design.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/korvel/docs)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VENDOR Korvel)
set(CPACK_PACKAGE_CONTACT "Korvel <soporte@korvel.invalid>")
set(CPACK_PACKAGE_VERSION 1.0.0)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Gestión comercial para tiendas y mayoristas: inventario, facturación, punto de venta e intercambio diario")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The libraries the programs link are found by dpkg-shlibdeps; what they only run or read is named:
# the server programs kvl-db drives, its client, the window-system plugins (only recommended by
# Qt's library), the Spanish texts of Qt's own dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "postgresql (>= 15), postgresql-client, postgresql-contrib, qt6-qpa-plugins, qt6-translations-l10n, bash")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
