# What `cmake --install` puts under the prefix, and the Debian package CPack makes of it.
# The program finds its assets and modules from its own location (bin/ -> share/zarvolt/ and
# lib/zarvolt/), so a prefix moved elsewhere still works; nothing here writes an absolute path into
# the program.
include(GNUInstallDirs)

set(ZARVOLT_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/zarvolt)
file(RELATIVE_PATH ZARVOLT_ASSETS_FROM_PROGRAM
  ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/zarvolt)
# The modules the program opens when a part first needs them (zarvolt_module), below the prefix.
set(ZARVOLT_INSTALL_MODULES_DIR ${CMAKE_INSTALL_LIBDIR}/zarvolt)

function(zarvolt_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# The art sources only feed the committed sprites; the program never reads them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/
  DESTINATION ${ZARVOLT_INSTALL_ASSETS_DIR}
  PATTERN art EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/zarvolt.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/icons/zarvolt.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/icons/${size}/zarvolt.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvolt)
set(CPACK_PACKAGE_VENDOR "The Zarvolt developers")
set(CPACK_PACKAGE_CONTACT "The Zarvolt developers <developers@zarvolt.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Toy weapon viewfinder over the webcam's picture")
set(CPACK_PACKAGE_DESCRIPTION
  "Pick a toy weapon from a two-page chooser, see it over the live webcam picture and fire it: sound, muzzle flash, flying casings, a magazine counting down and coins adding up, with aim, laser and night vision.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the program links are found by dpkg-shlibdeps; what it opens at run time
# (GStreamer's plugins, the fonts it draws with, the desktop's opener) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-dejavu-core, fonts-wqy-microhei, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs")
include(CPack)
