# Install rules and the Debian package. Included from the top-level CMakeLists.txt.
#   cmake --install build --prefix DIR    the installed layout under DIR
#   ./dev.sh package                      build/vindulo_<version>_<arch>.deb through CPack
set(VINDULO_APP_ID no.vindulo.Vindulo)
set(_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(_gen ${CMAKE_BINARY_DIR}/packaging)

# Texts that carry the version are made from templates, so the version stays written once.
configure_file(${_pkg}/${VINDULO_APP_ID}.metainfo.xml.in ${_gen}/${VINDULO_APP_ID}.metainfo.xml @ONLY)
set(_gz_files)
foreach(_page vindulo.1 vindulo-cli.1 changelog)
  configure_file(${_pkg}/${_page}.in ${_gen}/${_page} @ONLY)
  # -n keeps names and times out of the archive, so the package is reproducible.
  add_custom_command(OUTPUT ${_gen}/${_page}.gz
    COMMAND gzip -9nc ${_gen}/${_page} > ${_gen}/${_page}.gz
    DEPENDS ${_gen}/${_page} VERBATIM)
  list(APPEND _gz_files ${_gen}/${_page}.gz)
endforeach()
add_custom_target(vindulo_docs ALL DEPENDS ${_gz_files})

install(TARGETS vindulo vindulo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/predefinerte DESTINATION ${CMAKE_INSTALL_DATADIR}/vindulo
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES_MATCHING PATTERN "*.tuner")
install(FILES ${_pkg}/${VINDULO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_gen}/${VINDULO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_pkg}/${VINDULO_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Rendered from the SVG: rsvg-convert -w 256 -h 256 no.vindulo.Vindulo.svg -o no.vindulo.Vindulo.png
install(FILES ${_pkg}/${VINDULO_APP_ID}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${_gen}/vindulo.1.gz ${_gen}/vindulo-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_pkg}/copyright ${_gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vindulo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vindulo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vindulo-utviklerne")
set(CPACK_PACKAGE_CONTACT "Vindulo-utviklerne <vindulo@vindulo.no>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "antenna tuner simulator for radio amateurs")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vindulo.no/")
# The Qt libraries come from the executables; the platform plugins that let the window
# open are loaded at run time, so no library search finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The first line of the control file's description is the summary above.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Vindulo simulates automatic antenna tuners built from relay-switched coils and
capacitors, switched pieces of cable, or stepless T and Pi networks. For every
point of a Smith chart it computes the best SWR the tuner reaches, the coupling
it uses or what limits it, and the loss in tuner and feed line, and paints the
result as a coloured map. The antenna is a typed impedance or a measured
Touchstone S1P file. The window and the command-line tool vindulo-cli speak
Norwegian.")
include(CPack)

# The installed layout and the desktop files, checked by the tests.
add_test(NAME installed_layout
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/installed_layout.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(DESKTOP_FILE_VALIDATE AND APPSTREAMCLI)
  add_test(NAME desktop_files
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/desktop_files.sh ${_pkg}/${VINDULO_APP_ID}.desktop
            ${_gen}/${VINDULO_APP_ID}.metainfo.xml)
endif()
# The manual pages as man shows them, against the options of the built vindulo-cli.
if(TARGET vindulo-cli)
  add_test(NAME man_pages COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/man_pages.sh ${CMAKE_BINARY_DIR})
endif()
