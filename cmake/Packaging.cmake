# What `cpack` makes of a build, for users to install:
# - Linux: tarnix_<version>_<arch>.deb, the native program as laid out by LinuxInstall.cmake
#   under /usr, with dependencies computed from the libraries it links (dpkg-shlibdeps);
# - Windows: Tarnix-<version>-win32.zip (win64 for the 64-bit build), one folder holding
#   Tarnix.exe, its manual with the manual's pictures, and the licences (its own and xxHash's):
#   unzipped anywhere, it runs from there.
#   cpack --config build/linux/CPackConfig.cmake -B build/linux/packages
set(CPACK_PACKAGE_VENDOR "The Tarnix authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)

if(WIN32)
  if(NOT TARGET Tarnix)
    return()
  endif()
  # The folder of the zip: the program, its manual where F1 looks (named like the program),
  # the pictures the manual shows, and the licence.
  install(TARGETS Tarnix RUNTIME DESTINATION .)
  install(FILES ${TARNIX_MANUAL} ${PROJECT_SOURCE_DIR}/docs/tarnix-window.png
                ${PROJECT_SOURCE_DIR}/docs/tarnix-window-linux.png ${PROJECT_SOURCE_DIR}/LICENSE
          DESTINATION .)
  # The program holds xxHash (compiled from the vendored header), whose licence asks that a
  # binary's documentation carry its notice.
  install(FILES ${PROJECT_SOURCE_DIR}/third_party/xxhash/LICENSE DESTINATION . RENAME LICENSE-xxHash)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_NAME Tarnix)
  set(CPACK_PACKAGE_FILE_NAME Tarnix-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
  # For the zip's test (CPack's module leaves another value in CPACK_PACKAGE_FILE_NAME).
  set(TARNIX_ZIP_FOLDER ${CPACK_PACKAGE_FILE_NAME})
  set(TARNIX_ZIP ${CPACK_PACKAGE_DIRECTORY}/${TARNIX_ZIP_FOLDER}.zip)
  # Everything in one folder of the package's name, so that unzipping makes no mess.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  if(NOT TARGET tarnix)
    return()
  endif()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME tarnix)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARNIX_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Run opens a terminal: Debian's virtual package for one, or xterm by name.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "x-terminal-emulator | xterm")
  # The control file's long description, under the summary.
  set(CPACK_PACKAGE_DESCRIPTION "Tarnix is a small utility with one window. Files and folders dropped onto
it from a file manager become text made from a template you can edit: the
full name, the folder, the name, the extension and a running count.
The growing list is shown in an editable box and copied to the clipboard
after every drop. It can be saved to a file, or run as a shell script in a
chosen folder, in a terminal window.")
endif()

include(CPack)
