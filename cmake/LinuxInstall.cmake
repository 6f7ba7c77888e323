# Install rules of the native Linux program: `cmake --install` puts the program, its desktop
# entry, its icon at each size of the hicolor theme and the manual where a Linux desktop looks
# for them. They apply once the `tarnix` executable target exists: include this file after it.
if(NOT TARGET tarnix)
  return()
endif()
include(GNUInstallDirs)

set(_tarnix_root ${CMAKE_CURRENT_LIST_DIR}/..)
install(TARGETS tarnix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${_tarnix_root}/res/tarnix.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The same pictures as the Windows icon, drawn by tools/make_icon.
foreach(_size 16 32 48 64)
  install(FILES ${_tarnix_root}/res/icons/tarnix-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME tarnix.png)
endforeach()
# Lower-case, as the program is named on Linux (GNUInstallDirs' DOCDIR uses the project's name).
install(FILES ${_tarnix_root}/docs/Tarnix.html ${_tarnix_root}/docs/tarnix-window.png
              ${_tarnix_root}/docs/tarnix-window-linux.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnix)
