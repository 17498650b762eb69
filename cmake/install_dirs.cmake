# Where the game's files are installed, relative to the install prefix: the
# program in the games directory, and the window's module in the game's own
# library folder under lib/games, as Debian keeps a game's private files
# (no folder the loader searches, so no ldconfig); the program finds it
# from its own place.
include(GNUInstallDirs)
set(GOURD_INSTALL_GAMESDIR "games" CACHE STRING "Directory of the game, relative to the install prefix")
set(GOURD_INSTALL_MODULEDIR "lib/games/gourd-feud" CACHE STRING
    "Directory of the game's window module, relative to the install prefix")
file(RELATIVE_PATH GOURD_MODULEDIR_FROM_GAMESDIR /${GOURD_INSTALL_GAMESDIR} /${GOURD_INSTALL_MODULEDIR})
