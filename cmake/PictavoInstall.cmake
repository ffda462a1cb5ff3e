# Installation into a Linux desktop, and the Debian package made from it.
#
# The program reads its resources and opens its module from its own folder, so the program, its
# module and its resources share one private folder; a link in bin/ starts it from the PATH and from
# the desktop entry.

include(GNUInstallDirs)

set(PICTAVO_PRIVATE_DIR ${CMAKE_INSTALL_LIBDIR}/pictavo)
install(TARGETS pictavo RUNTIME DESTINATION ${PICTAVO_PRIVATE_DIR})
install(TARGETS pictavo_camera_formats LIBRARY DESTINATION ${PICTAVO_PRIVATE_DIR})
install(FILES ${RUNTIME_RESOURCES} DESTINATION ${PICTAVO_PRIVATE_DIR})

file(RELATIVE_PATH program_from_bin /${CMAKE_INSTALL_BINDIR} /${PICTAVO_PRIVATE_DIR}/pictavo)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(CREATE_LINK ${program_from_bin} ${CMAKE_BINARY_DIR}/install/pictavo SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install/pictavo DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/pictavo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon at the sizes desktops ask for, and scalable for HiDPI screens and large icon views.
install(FILES ${CMAKE_SOURCE_DIR}/resources/pictavo.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
foreach(size 16 32 48 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/${size}/pictavo.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/pictavo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# The project's licence, and the start-up picture's own, which travels with it.
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pictavo)
install(FILES ${CMAKE_SOURCE_DIR}/resources/package/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME pictavo)
# The changelog and the manual page, compressed as Debian's policy asks (best compression, no name or time in the
# header, so that the package builds the same every time).
configure_file(${CMAKE_SOURCE_DIR}/resources/package/changelog.in
               ${CMAKE_BINARY_DIR}/install/changelog @ONLY)
execute_process(COMMAND gzip -9nc ${CMAKE_BINARY_DIR}/install/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/install/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/install/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pictavo)
execute_process(COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/resources/package/pictavo.1
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/install/pictavo.1.gz
                COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/resources/package/pictavo.1)
install(FILES ${CMAKE_BINARY_DIR}/install/pictavo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pictavo)
set(CPACK_PACKAGE_VENDOR "Pictavo")
set(CPACK_PACKAGE_CONTACT "Pictavo developers <developers@pictavo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Viewer for the pictures and text files of one folder")
# Each line of the long description fits in 80 columns, as the package tools show it.
set(CPACK_PACKAGE_DESCRIPTION
    "Pictavo shows the pictures and text files of one folder, fitted into its
picture box or text box: a timed slideshow, a full-screen view steered with
single keys, printing at 4 x 6, 8.5 x 11.5 or the actual size, and moving all
photos off a camera card into another folder.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Loaded or started at run time, so the library scan cannot see them: the window system plug-in,
# the further picture formats, the fonts the layout is measured with, and xdg-open, which opens the
# help page in a browser that its desktop entry wraps (a Flatpak browser's "flatpak run" line).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-image-formats-plugins, fonts-liberation, xdg-utils")
# On a Wayland desktop Qt's Wayland plug-in runs the program natively (without it, through
# XWayland with a warning); the help page and the web site open in a web browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, www-browser")
include(CPack)
