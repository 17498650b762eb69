# Install rules and the Debian package: the game goes where games go, its
# manual page into section 6, its desktop entry, AppStream metadata and icons
# (tools/icons) where desktops look, the copyright and changelog into its
# documentation. `cmake --install` puts them under the prefix (/usr/local by
# default); `cpack` makes a stripped .deb that installs under /usr. The
# directories are install_dirs.cmake's.
set(GOURD_PACKAGE_MAINTAINER "Gourd-Kidney Feud maintainers <maintainers@gourd-feud.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(GOURD_INSTALL_SYSTEMDUNITDIR "lib/systemd/system" CACHE STRING
    "Directory of the systemd unit that serves the game, relative to the install prefix")
# The package installs under /usr; the unit names the program where the
# package puts it.
set(GOURD_PACKAGE_PREFIX /usr)

if(TARGET gourd-feud)
  install(TARGETS gourd-feud RUNTIME DESTINATION ${GOURD_INSTALL_GAMESDIR})
  install(TARGETS gourd-feud-window LIBRARY DESTINATION ${GOURD_INSTALL_MODULEDIR})
  set(GOURD_UNIT_PROGRAM ${GOURD_PACKAGE_PREFIX}/${GOURD_INSTALL_GAMESDIR}/gourd-feud)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/gourd-feud.service.in ${PROJECT_BINARY_DIR}/gourd-feud.service @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/gourd-feud.service DESTINATION ${GOURD_INSTALL_SYSTEMDUNITDIR})
endif()
# The tool that replays, and exports, the recordings the game makes.
install(TARGETS gourd-replay RUNTIME DESTINATION ${GOURD_INSTALL_GAMESDIR})

# The manual page and the changelog are installed compressed, as Debian's
# policy asks; -n keeps the time stamp out, so the same file gives the same
# bytes.
find_program(GOURD_GZIP gzip REQUIRED)
# `name`.gz in the build's doc folder from `source`.
function(gourd_compressed source name)
  set(plain ${PROJECT_BINARY_DIR}/doc/${name})
  add_custom_command(
    OUTPUT ${plain}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${GOURD_GZIP} -9 -n -f ${plain}
    DEPENDS ${source}
    COMMENT "Compressing ${name}"
    VERBATIM)
endfunction()
set(GOURD_MANUAL ${PROJECT_BINARY_DIR}/doc/gourd-feud.6.gz)
set(GOURD_REPLAY_MANUAL ${PROJECT_BINARY_DIR}/doc/gourd-replay.6.gz)
set(GOURD_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog.gz)
gourd_compressed(${PROJECT_SOURCE_DIR}/doc/gourd-feud.6 gourd-feud.6)
gourd_compressed(${PROJECT_SOURCE_DIR}/doc/gourd-replay.6 gourd-replay.6)
gourd_compressed(${PROJECT_SOURCE_DIR}/packaging/changelog changelog)
add_custom_target(gourd-compressed-docs ALL DEPENDS ${GOURD_MANUAL} ${GOURD_REPLAY_MANUAL} ${GOURD_CHANGELOG})
install(FILES ${GOURD_MANUAL} ${GOURD_REPLAY_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${GOURD_CHANGELOG} ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(GOURD_APP_ID invalid.gourd_feud.GourdFeud)
install(FILES ${PROJECT_SOURCE_DIR}/data/${GOURD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${GOURD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The static site (tools/web-site.sh: the game in the browser), for a host
# to copy; installed when it has been built.
set(GOURD_WEB_SITE_DIR ${PROJECT_SOURCE_DIR}/build/web-site CACHE PATH "The static site tools/web-site.sh lays out")
install(DIRECTORY ${GOURD_WEB_SITE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gourd-feud/web-site OPTIONAL)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gourd-feud)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "comic duel of a bean and a spleen on an 80 x 25 colour text screen")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${GOURD_PACKAGE_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${GOURD_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description, after the summary; its lines stay within 80
# characters.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Name a bean, throw rock, paper or scissors against a spleen, and watch
block-graphics animations with square-wave sound until one of you falls.
It plays in a UTF-8 terminal of at least 80 x 25, or pixel for pixel in a
window of its own; sound is optional.")
# The library dependencies (tinfo, SDL2 through the window's module) are
# read off the binaries; FreeType, which reads the window's font from
# fonts-pc, is loaded at run time, so it is named here with the font.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-pc, libfreetype6")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
include(CPack)
