# Install rules and the Debian package: the game goes where games go, its
# manual page into section 6. `cmake --install` puts them under the prefix
# (/usr/local by default); `cpack` makes a .deb that installs under /usr.
include(GNUInstallDirs)

set(GOURD_INSTALL_GAMESDIR "games" CACHE STRING "Directory of the game, relative to the install prefix")
set(GOURD_PACKAGE_MAINTAINER "Gourd-Kidney Feud maintainers <maintainers@gourd-feud.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

if(TARGET gourd-feud)
  install(TARGETS gourd-feud RUNTIME DESTINATION ${GOURD_INSTALL_GAMESDIR})
endif()

# Manual pages are installed compressed, as Debian's policy asks; -n keeps
# the time stamp out, so the same page gives the same file.
find_program(GOURD_GZIP gzip REQUIRED)
set(GOURD_MANUAL_SOURCE ${PROJECT_SOURCE_DIR}/doc/gourd-feud.6)
set(GOURD_MANUAL ${PROJECT_BINARY_DIR}/doc/gourd-feud.6.gz)
add_custom_command(
  OUTPUT ${GOURD_MANUAL}
  COMMAND ${CMAKE_COMMAND} -E copy ${GOURD_MANUAL_SOURCE} ${PROJECT_BINARY_DIR}/doc/gourd-feud.6
  COMMAND ${GOURD_GZIP} -9 -n -f ${PROJECT_BINARY_DIR}/doc/gourd-feud.6
  DEPENDS ${GOURD_MANUAL_SOURCE}
  COMMENT "Compressing the manual page"
  VERBATIM)
add_custom_target(gourd-manual ALL DEPENDS ${GOURD_MANUAL})
install(FILES ${GOURD_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gourd-feud)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "comic duel of a bean and a spleen on an 80 x 25 colour text screen")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${GOURD_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION "Name a bean, throw rock, paper or scissors against a spleen, and watch \
block-graphics animations with square-wave sound until one of you falls. \
Needs a UTF-8 terminal of at least 80 x 25; sound is optional.")
# The library dependencies (ncursesw, SDL2) are read off the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
