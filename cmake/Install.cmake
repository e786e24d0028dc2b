# Where an installed game lives, in variables a packager can set (under CMAKE_INSTALL_PREFIX unless
# absolute). The default is the games layout of Debian and the FHS:
#   <prefix>/games/crowdburst                 the program       (CMAKE_INSTALL_BINDIR, GNUInstallDirs)
#   <prefix>/share/games/crowdburst/assets    the game's data   (CROWDBURST_INSTALL_DATADIR)
# The program finds its assets at the same place relative to itself, wherever the prefix is put
# (DESTDIR, a moved tree), and else at the data folder this build was configured with. Only a program
# run from its build folder uses the source tree: the build leaves it a note there
# (crowdburst-source-assets), so no source or build path is compiled into the program.
# (A value given on the command line without a type is left to GNUInstallDirs, and the data folder is
# a STRING: a PATH cache entry would turn such a relative value into one under the current folder.)
if(NOT DEFINED CMAKE_INSTALL_BINDIR)
  set(CMAKE_INSTALL_BINDIR games CACHE PATH "Where the program is installed (games, or bin)")
endif()
include(GNUInstallDirs)
set(CROWDBURST_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/games/crowdburst" CACHE STRING
  "The game's data folder, holding assets/ (share/games/crowdburst, or share/crowdburst)")

cmake_path(ABSOLUTE_PATH CROWDBURST_INSTALL_DATADIR BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
  OUTPUT_VARIABLE CROWDBURST_INSTALL_FULL_DATADIR)
file(RELATIVE_PATH crowdburst_data_from_bin "${CMAKE_INSTALL_FULL_BINDIR}" "${CROWDBURST_INSTALL_FULL_DATADIR}")

if(EMSCRIPTEN)
  # The page's assets are packed into its data file, at CROWDBURST_ASSETS.
  target_compile_definitions(crowdburst PRIVATE CROWDBURST_ASSETS_BESIDE_PROGRAM="assets"
    CROWDBURST_INSTALLED_ASSETS="${CROWDBURST_ASSETS}")
else()
  target_compile_definitions(crowdburst PRIVATE
    CROWDBURST_ASSETS_BESIDE_PROGRAM="${crowdburst_data_from_bin}/assets"
    CROWDBURST_INSTALLED_ASSETS="${CROWDBURST_INSTALL_FULL_DATADIR}/assets")
  file(GENERATE OUTPUT "$<TARGET_FILE_DIR:crowdburst>/crowdburst-source-assets"
    CONTENT "${CROWDBURST_ASSETS}\n")
endif()
