# Where the game's files are installed, relative to the install prefix: the
# program in the games directory, and the window's module in the game's own
# library folder, which the program finds from its own place.
include(GNUInstallDirs)
set(GOURD_INSTALL_GAMESDIR "games" CACHE STRING "Directory of the game, relative to the install prefix")
set(GOURD_INSTALL_MODULEDIR "${CMAKE_INSTALL_LIBDIR}/gourd-feud" CACHE STRING
    "Directory of the game's window module, relative to the install prefix")
file(RELATIVE_PATH GOURD_MODULEDIR_FROM_GAMESDIR /${GOURD_INSTALL_GAMESDIR} /${GOURD_INSTALL_MODULEDIR})
