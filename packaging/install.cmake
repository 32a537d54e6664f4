# Installing as a desktop game: PREFIX/bin/pelkin-pets finds its assets in PREFIX/share/pelkin-pets;
# the menu entry, the icon theme's icons and the software centre's metainfo go where desktops look.
# `cpack -G DEB` in a build folder packs the same layout under /usr.
include(GNUInstallDirs)
set(PELKIN_APP_ID com.pelkin.app.pets.free)

install(TARGETS pelkin-pets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pelkin-pets)
install(DIRECTORY ${PELKIN_GENERATED_DIR}/sounds ${PELKIN_GENERATED_DIR}/music
        DESTINATION ${CMAKE_INSTALL_DATADIR}/pelkin-pets)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/${PELKIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/${PELKIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/assets/art/ui/app_icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PELKIN_APP_ID}.svg)
install(DIRECTORY ${PELKIN_GENERATED_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
add_dependencies(pelkin-pets generated_icons)

set(CPACK_PACKAGE_NAME pelkin-pets)
set(CPACK_PACKAGE_VENDOR Pelkin)
set(CPACK_PACKAGE_CONTACT "Pelkin <games@pelkin-apps.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Children's virtual-pet game")
set(CPACK_PACKAGE_DESCRIPTION
    "Hatch eggs, raise baby animals and play mini-games with them. Played by touch or mouse.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # pelkin-pets_1.0.0_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the libraries, as dpkg-shlibdeps finds them
# Found through fontconfig at run time, so no library dependency names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-wqy-microhei")
include(CPack)
