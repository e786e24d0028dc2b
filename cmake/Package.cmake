# Installing and packaging: `cmake --install` lays out <prefix>/bin/crowdburst and
# <prefix>/share/crowdburst/assets (the program finds its assets there, relative to itself), a desktop
# entry and an icon; `cpack -G DEB` (scripts/package) makes a Debian package of the same.

# The icon, drawn from the game's generated art at build time.
set(CROWDBURST_ICON ${CMAKE_BINARY_DIR}/crowdburst.png)
add_custom_command(OUTPUT ${CROWDBURST_ICON}
  COMMAND make_icon ${CROWDBURST_ICON}
  DEPENDS make_icon
  COMMENT "Drawing the desktop icon")
add_custom_target(crowdburst_icon ALL DEPENDS ${CROWDBURST_ICON})

install(TARGETS crowdburst RUNTIME DESTINATION bin)
# A build with shared libraries (the sanitizer preset's, which keeps its test programs small) ships the
# game's own libraries beside the program, found through a relative run path.
if(BUILD_SHARED_LIBS)
  install(TARGETS engine game content_check LIBRARY DESTINATION lib/crowdburst)
  set_target_properties(crowdburst PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/crowdburst")
endif()
# The benchmark's course is for the benchmarks only.
install(DIRECTORY assets/ DESTINATION share/crowdburst/assets PATTERN bench EXCLUDE)
install(FILES packaging/crowdburst.desktop DESTINATION share/applications)
install(FILES ${CROWDBURST_ICON} DESTINATION share/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME crowdburst)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Crowdburst developers <crowdburst@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual 3D one-finger game: blow up a ball, burst it into a crowd")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The runtime libraries the program links (Debian 12 names), the font it draws text with, and OpenGL.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libepoxy0, libfreetype6, libfontconfig1, libbullet3.24, fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
