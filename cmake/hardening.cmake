# Debian's hardening flags (dpkg-buildflags with hardening=+all) for every
# optimised build: stack protector, fortified functions, full RELRO and
# immediate binding, as the Debian package needs (the compiler makes PIE
# itself). Debug builds (the sanitizers), the fuzzers and machines without
# dpkg-buildflags keep their own flags.
option(GOURD_HARDENING "Build with Debian's hardening flags" ON)
find_program(GOURD_DPKG_BUILDFLAGS dpkg-buildflags)
if(GOURD_HARDENING AND GOURD_DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${GOURD_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type chooses optimisation and debugging information.
    list(FILTER flags EXCLUDE REGEX "^-O|^-g$|^-ffile-prefix-map")
    if(kind STREQUAL "LDFLAGS")
      add_link_options(${flags})
    else()
      add_compile_options(${flags})
    endif()
  endforeach()
endif()
