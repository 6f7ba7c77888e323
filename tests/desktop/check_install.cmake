# Installs the build into a fresh prefix with `cmake --install` and checks that every file
# lands where a Linux desktop looks for it, and that the generated ones carry the project's
# version and licence.
# cmake -DTARNIX_SOURCE_DIR=... -DBUILD_DIR=... -DWORK_DIR=... -DVERSION=... -DAPP_ID=... -P check_install.cmake
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed")
endif()
set(expected
  bin/tarnix
  share/applications/${APP_ID}.desktop
  share/icons/hicolor/16x16/apps/tarnix.png
  share/icons/hicolor/32x32/apps/tarnix.png
  share/icons/hicolor/48x48/apps/tarnix.png
  share/icons/hicolor/64x64/apps/tarnix.png
  share/metainfo/${APP_ID}.metainfo.xml
  share/man/man1/tarnix.1.gz
  share/doc/tarnix/Tarnix.html
  share/doc/tarnix/tarnix-window.png
  share/doc/tarnix/tarnix-window-linux.png
  share/doc/tarnix/copyright
  share/doc/tarnix/changelog.gz)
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

# Files installed as they are in the sources.
foreach(pair "share/icons/hicolor/48x48/apps/tarnix.png=res/icons/tarnix-48.png"
             "share/applications/${APP_ID}.desktop=res/${APP_ID}.desktop"
             "share/doc/tarnix/tarnix-window-linux.png=docs/tarnix-window-linux.png")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 installed_file)
  list(GET pair 1 source_file)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${prefix}/${installed_file}
                          ${TARNIX_SOURCE_DIR}/${source_file} RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${installed_file} is not ${source_file}")
  endif()
endforeach()

# Generated files: the text each must hold.
function(expect_text file text)
  if(file MATCHES "\\.gz$")
    execute_process(COMMAND gzip -dc ${prefix}/${file} OUTPUT_VARIABLE content
                    COMMAND_ERROR_IS_FATAL ANY)
  else()
    file(READ ${prefix}/${file} content)
  endif()
  string(FIND "${content}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${file} does not hold \"${text}\"")
  endif()
endfunction()
expect_text(share/metainfo/${APP_ID}.metainfo.xml "<id>${APP_ID}</id>")
expect_text(share/metainfo/${APP_ID}.metainfo.xml "<release version=\"${VERSION}\"")
expect_text(share/metainfo/${APP_ID}.metainfo.xml "<launchable type=\"desktop-id\">${APP_ID}.desktop<")
expect_text(share/doc/tarnix/changelog.gz "tarnix (${VERSION}) ")
expect_text(share/man/man1/tarnix.1.gz "\"Tarnix ${VERSION}\"")
expect_text(share/doc/tarnix/Tarnix.html "Tarnix ${VERSION}")
expect_text(share/doc/tarnix/Tarnix.html "MIT")
# Debian's copyright file holds the licence's grant and disclaimer as LICENSE words them.
expect_text(share/doc/tarnix/copyright "License: MIT\n Permission is hereby granted, free of charge")
expect_text(share/doc/tarnix/copyright " OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE\n SOFTWARE.")
