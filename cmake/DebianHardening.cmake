# Debian's hardening flags for the native program, as `dpkg-buildflags` gives them to a package
# built with every hardening feature (fortified string and memory functions, a protected
# stack, read-only relocations bound at start): the package's program is checked by
# `hardening-check` and lintian (tests/package). Only the hardening flags are taken: the
# build type keeps its own optimisation and debug flags. Include before the targets.
# PIE comes from Debian's compilers, which build position-independent executables by default.
if(WIN32 OR TARNIX_SANITIZE)
  return()  # not a Debian program; and the sanitizers replace the fortified functions
endif()
find_program(TARNIX_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT TARNIX_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found: the native program is built without Debian's hardening flags")
  return()
endif()

# One kind of flags ("CPPFLAGS") as a list, without those that are not about hardening.
function(tarnix_debian_flags kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${TARNIX_DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g|O.*|f[a-z]*-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

tarnix_debian_flags(CPPFLAGS _cppflags)
tarnix_debian_flags(CFLAGS _cflags)
tarnix_debian_flags(CXXFLAGS _cxxflags)
tarnix_debian_flags(LDFLAGS _ldflags)
add_compile_options(${_cppflags} "$<$<COMPILE_LANGUAGE:C>:${_cflags}>" "$<$<COMPILE_LANGUAGE:CXX>:${_cxxflags}>")
add_link_options(${_ldflags})
message(STATUS "Debian's hardening flags: ${_cppflags} ${_cxxflags} ${_ldflags}")
