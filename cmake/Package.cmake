# The compressed manual page and changelog, and the Debian package made by
# cpack -G DEB (scripts/package): vornik-gui-designer_VERSION_ARCH.deb
# installing under /usr, its library dependencies computed from the program
# by dpkg-shlibdeps, the program stripped.
set(VORNIK_COMPRESSED ${PROJECT_BINARY_DIR}/compressed)
set(VORNIK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/vornik-gui-designer)
set(compressed)
foreach(pair "data/vornik-gui-designer.1=vornik-gui-designer.1.gz" "data/debian/changelog=changelog.gz")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  # Best compression and no time stamp, as Debian asks of packaged files.
  add_custom_command(OUTPUT ${VORNIK_COMPRESSED}/${target}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${VORNIK_COMPRESSED}
                     COMMAND sh -c "gzip -9nc '${PROJECT_SOURCE_DIR}/${source}' > '${VORNIK_COMPRESSED}/${target}'"
                     DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
  list(APPEND compressed ${VORNIK_COMPRESSED}/${target})
endforeach()
add_custom_target(vornik_compressed ALL DEPENDS ${compressed})
install(FILES ${VORNIK_COMPRESSED}/vornik-gui-designer.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${VORNIK_COMPRESSED}/changelog.gz data/debian/copyright DESTINATION ${VORNIK_DOC_DIR})

# Packaging installs what is built; it builds nothing itself (scripts/package
# builds first), so a package is made in seconds from a built tree.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vornik-gui-designer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vornik GUI designer developers")
set(CPACK_PACKAGE_CONTACT "The Vornik GUI designer developers <developers@vornik.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "layout designer for Vornik language/GUI files")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows the movie-information panel of the Vornik movie catalog with its 64\n"
    "controls on a design surface, where translators and layout authors move and\n"
    "resize them with the mouse and the keyboard, edit their captions and bounds\n"
    "in a property inspector, and save the layout and the file information back\n"
    "into the catalog's language/GUI files.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
