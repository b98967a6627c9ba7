# What "cmake --install" puts under the prefix, and the Debian package CPack
# makes of it (scripts/package). Everything else the program needs is
# compiled into it as Qt resources.
include(GNUInstallDirs)

install(TARGETS corvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/corvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/corvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS CORVANE_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/icons/corvane-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME corvane.png)
endforeach()

# Manual pages are installed compressed, without a time stamp in the archive.
set(CORVANE_MAN_PAGE ${PROJECT_BINARY_DIR}/packaging/corvane.1.gz)
add_custom_command(OUTPUT ${CORVANE_MAN_PAGE}
    COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/corvane.1 > ${CORVANE_MAN_PAGE}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/corvane.1 VERBATIM)
add_custom_target(corvane_man_page ALL DEPENDS ${CORVANE_MAN_PAGE})
install(FILES ${CORVANE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Installing builds nothing: scripts/package builds first, and the package
# test reuses the test build as it stands.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Corvane")
set(CPACK_PACKAGE_CONTACT "Équipe Corvane <corvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gestion de l'administration d'un club de badminton")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# CPack puts the summary above as the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Corvane tient l'administration d'un club de badminton, une saison après
l'autre : adhérents, licences et cotisations avec leurs reçus, livres de
recettes et de dépenses, clôture de saison et archives, équipes et
convocations, courriers, matériel, import et export de données.
Tous ses textes sont en français ; les données du club sont dans un
dossier choisi par l'utilisateur, que la désinstallation ne touche pas.")
# The libraries come from the program's links; what it loads at run time
# does not: the window system's plugins, Qt's French texts, the reports' fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
