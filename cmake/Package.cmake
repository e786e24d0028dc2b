# Installing and packaging: `cmake --install` lays out the program and its data where cmake/Install.cmake
# says (by default <prefix>/games/crowdburst and <prefix>/share/games/crowdburst/assets), with a desktop
# entry, icons, AppStream metainfo, a manual page, the copyright and the changelog; `cpack -G DEB`
# (scripts/package) makes a Debian package of the same.

# Published facts a packager may set: who answers for the package, where the project lives (its home
# page serves docs/screenshots/, which the metainfo names) and the AppStream id (the home page's domain
# reversed). The defaults are placeholders under the reserved .invalid domain until the project has
# an address of its own.
set(CROWDBURST_PACKAGE_MAINTAINER "Crowdburst developers <developers@crowdburst.invalid>" CACHE STRING
  "The package's maintainer: Name <address>")
set(CROWDBURST_HOMEPAGE "https://crowdburst.invalid/" CACHE STRING "The project's home page (ends with /)")
set(CROWDBURST_APP_ID "invalid.crowdburst.crowdburst" CACHE STRING "The AppStream component id")
# The date of this version's release, in the metainfo and the manual page (packaging/changelog.in
# names the same day in its own format).
set(CROWDBURST_RELEASE_DATE 2027-01-05)

set(packaging "${CMAKE_BINARY_DIR}/packaging")
set(CROWDBURST_DATA_FROM_BIN "${crowdburst_data_from_bin}")
configure_file(packaging/crowdburst.6.in "${packaging}/crowdburst.6" @ONLY)
configure_file(packaging/changelog.in "${packaging}/changelog" @ONLY)
configure_file(packaging/copyright.in "${packaging}/copyright" @ONLY)
configure_file(packaging/crowdburst.metainfo.xml.in "${packaging}/${CROWDBURST_APP_ID}.metainfo.xml" @ONLY)

# Debian compresses manual pages and changelogs with gzip -9n (no name, no time stamp: the same bytes
# from build to build).
set(compressed)
foreach(file crowdburst.6 changelog)
  add_custom_command(OUTPUT "${packaging}/${file}.gz"
    COMMAND gzip -9n -c "${packaging}/${file}" > "${packaging}/${file}.gz"
    DEPENDS "${packaging}/${file}"
    COMMENT "Compressing ${file}")
  list(APPEND compressed "${packaging}/${file}.gz")
endforeach()

# The icons, drawn from the game's generated art at build time, at the sizes desktops ask for.
set(CROWDBURST_ICON_SIZES 48 64 128 256)
set(icons)
foreach(size ${CROWDBURST_ICON_SIZES})
  set(icon "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/crowdburst.png")
  add_custom_command(OUTPUT "${icon}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps"
    COMMAND make_icon "${icon}" --size ${size}
    DEPENDS make_icon
    COMMENT "Drawing the ${size}x${size} icon")
  list(APPEND icons "${icon}")
endforeach()
add_custom_target(crowdburst_icon ALL DEPENDS ${icons} ${compressed})

install(TARGETS crowdburst RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A build with shared libraries (the sanitizer preset's, which keeps its test programs small) ships the
# game's own libraries beside the program, found through a relative run path.
if(BUILD_SHARED_LIBS)
  install(TARGETS engine game content_check LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/crowdburst)
  file(RELATIVE_PATH lib_from_bin "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/crowdburst")
  set_target_properties(crowdburst PROPERTIES INSTALL_RPATH "$ORIGIN/${lib_from_bin}")
endif()
# The benchmark's course is for the benchmarks only.
install(DIRECTORY assets/ DESTINATION ${CROWDBURST_INSTALL_DATADIR}/assets PATTERN bench EXCLUDE)
install(FILES packaging/crowdburst.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${packaging}/${CROWDBURST_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${CROWDBURST_ICON_SIZES})
  install(FILES "${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps/crowdburst.png"
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES "${packaging}/crowdburst.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES "${packaging}/copyright" "${packaging}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME crowdburst)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${CROWDBURST_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual 3D one-finger game: burst balls into crowds")
set(CPACK_PACKAGE_DESCRIPTION "Press on the course to blow up a ball, hold to make it bigger, drag to
steer it and let go to burst it into a crowd of little people. The crowd
walks the course on its own: it fills the number each stage's target asks
for, is recoloured at dye doors, dodges spikes, pushers, spinners and
enemies and fills the reward box at the end for coins.
.
Twenty courses ship, from one stage to five. Progress is saved at once.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CROWDBURST_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Depends: the libraries the program links, with the versions their symbols need (dpkg-shlibdeps),
# plus what it opens at run time: the font it draws text with and OpenGL (through libepoxy).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# Stripped as Debian strips programs: no symbols and no compiler notes (.comment, .note).
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PackageStrip.cmake")
include(CPack)
