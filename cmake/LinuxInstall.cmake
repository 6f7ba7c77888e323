# Install rules of the native Linux program: `cmake --install`, and the Debian package made
# from them, put the program, its desktop entry, its icon at each size of the hicolor theme,
# its AppStream metainfo, its manual page and the manual where a Linux desktop looks for them,
# with the licence as Debian's copyright file beside the manual. They apply once the `tarnix`
# executable target exists: include this file after it.
if(NOT TARGET tarnix)
  return()
endif()
include(GNUInstallDirs)

set(_tarnix_root ${CMAKE_CURRENT_LIST_DIR}/..)
set(_generated ${PROJECT_BINARY_DIR}/linux)

# The desktop's name for the program: the desktop entry's file name, the AppStream id and the
# window's application id under Wayland, which the desktop matches with the entry.
set(TARNIX_APP_ID io.github.tarnix.Tarnix)
target_compile_definitions(tarnix PRIVATE DESKTOP_FILE_NAME="${TARNIX_APP_ID}")
set(TARNIX_SCREENSHOT_URL ${PROJECT_HOMEPAGE_URL}/raw/main/docs/tarnix-window-linux.png)
configure_file(${_tarnix_root}/res/tarnix.metainfo.xml.in
               ${_generated}/${TARNIX_APP_ID}.metainfo.xml @ONLY)

# The release date as Debian's changelog writes it ("Sat, 12 Dec 2026 00:00:00 +0000").
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C date -u -R -d ${TARNIX_RELEASE_DATE}
                OUTPUT_VARIABLE TARNIX_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${_tarnix_root}/packaging/debian/changelog.in ${_generated}/changelog @ONLY)
configure_file(${_tarnix_root}/docs/tarnix.1.in ${_generated}/tarnix.1 @ONLY)

# Debian's copyright file carries the licence's own words from LICENSE, from its grant on,
# each line indented and each empty line written as " .".
file(READ ${_tarnix_root}/LICENSE _licence)
string(FIND "${_licence}" "Permission is hereby granted" _grant)
string(SUBSTRING "${_licence}" ${_grant} -1 _licence)
string(STRIP "${_licence}" _licence)
string(REPLACE "\n\n" "\n.\n" _licence "${_licence}")
string(REPLACE "\n" "\n " TARNIX_LICENSE_TEXT " ${_licence}")
configure_file(${_tarnix_root}/packaging/debian/copyright.in ${_generated}/copyright @ONLY)

# The changelog and the manual page go compressed, at the highest level and without a time
# stamp, as Debian wants them. CMake configures again when their sources change.
foreach(_file changelog tarnix.1)
  execute_process(COMMAND gzip -9nc ${_generated}/${_file} OUTPUT_FILE ${_generated}/${_file}.gz
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

install(TARGETS tarnix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compilers' version notes (.comment) tell a user nothing; strip, which the package runs,
# keeps them. Removed from the installed copy, after strip.
install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tarnix\"
                COMMAND_ERROR_IS_FATAL ANY)")
install(FILES ${_tarnix_root}/res/${TARNIX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The same pictures as the Windows icon, drawn by tools/make_icon.
foreach(_size 16 32 48 64)
  install(FILES ${_tarnix_root}/res/icons/tarnix-${_size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps
          RENAME tarnix.png)
endforeach()
install(FILES ${_generated}/${TARNIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_generated}/tarnix.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Lower-case, as the program is named on Linux (GNUInstallDirs' DOCDIR uses the project's name).
# The program finds the manual there, beside its own bin/.
install(FILES ${TARNIX_MANUAL} ${_tarnix_root}/docs/tarnix-window.png
              ${_tarnix_root}/docs/tarnix-window-linux.png
              ${_generated}/copyright ${_generated}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarnix)
