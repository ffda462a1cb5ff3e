# Installation into a Linux desktop, and the Debian package made from it.
#
# The program reads its resources from its own folder, so the program and its resources share one
# private folder; a link in bin/ starts it from the PATH and from the desktop entry.

include(GNUInstallDirs)

set(PICTAVO_PRIVATE_DIR ${CMAKE_INSTALL_LIBDIR}/pictavo)
install(TARGETS pictavo RUNTIME DESTINATION ${PICTAVO_PRIVATE_DIR})
install(FILES ${RUNTIME_RESOURCES} DESTINATION ${PICTAVO_PRIVATE_DIR})

file(RELATIVE_PATH program_from_bin /${CMAKE_INSTALL_BINDIR} /${PICTAVO_PRIVATE_DIR}/pictavo)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ${program_from_bin} ${CMAKE_BINARY_DIR}/install/pictavo SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install/pictavo DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/pictavo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/pictavo.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
# The start-up picture comes under its own licence, which travels with it.
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pictavo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pictavo)
set(CPACK_PACKAGE_VENDOR "Pictavo")
set(CPACK_PACKAGE_CONTACT "Pictavo developers <developers@pictavo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Viewer for the pictures and text files of one folder")
set(CPACK_PACKAGE_DESCRIPTION
    "Pictavo shows the pictures and text files of one folder: a slideshow, a full-screen view, \
printing at set sizes, and moving photos off a camera card.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Loaded at run time, so the library scan cannot see them: the window system plug-in, the further
# picture formats, and the fonts the layout is measured with.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, fonts-liberation")
include(CPack)
