# Configures, builds and installs the stand-in project into a fresh prefix and checks that
# every file lands where a Linux desktop looks for it.
# cmake -DTARNIX_SOURCE_DIR=... -DWORK_DIR=... -P check_install.cmake
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
foreach(step
    "-S;${CMAKE_CURRENT_LIST_DIR}/install-project;-B;${WORK_DIR}/build;-DTARNIX_SOURCE_DIR=${TARNIX_SOURCE_DIR};-DCMAKE_INSTALL_PREFIX=${prefix}"
    "--build;${WORK_DIR}/build"
    "--install;${WORK_DIR}/build")
  execute_process(COMMAND ${CMAKE_COMMAND} ${step} RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "cmake ${step} failed")
  endif()
endforeach()
set(expected
  bin/tarnix
  share/applications/tarnix.desktop
  share/icons/hicolor/16x16/apps/tarnix.png
  share/icons/hicolor/32x32/apps/tarnix.png
  share/icons/hicolor/48x48/apps/tarnix.png
  share/icons/hicolor/64x64/apps/tarnix.png
  share/doc/tarnix/Tarnix.html
  share/doc/tarnix/tarnix-window.png
  share/doc/tarnix/tarnix-window-linux.png)
file(GLOB_RECURSE installed RELATIVE ${prefix} ${prefix}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed: ${installed}\nexpected: ${expected}")
endif()
execute_process(COMMAND test -x ${prefix}/bin/tarnix RESULT_VARIABLE not_executable)
if(not_executable)
  message(FATAL_ERROR "bin/tarnix is not executable")
endif()
file(READ ${prefix}/share/icons/hicolor/48x48/apps/tarnix.png png)
file(READ ${TARNIX_SOURCE_DIR}/res/icons/tarnix-48.png source)
if(NOT png STREQUAL source)
  message(FATAL_ERROR "the 48x48 icon is not res/icons/tarnix-48.png")
endif()
