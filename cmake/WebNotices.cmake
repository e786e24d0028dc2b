# The browser page bundles SDL2, FreeType and Bullet (built from Debian's source packages) and the
# DejaVu fonts: notices.txt beside the page carries the game's licence and theirs, taken from the
# copyright files of the same Debian packages on this machine (scripts/setup installs them).
function(crowdburst_web_notices page)
  set(text "Crowdburst\n==========\n\n")
  file(READ "${CMAKE_SOURCE_DIR}/LICENSE" license)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/LICENSE")
  string(APPEND text "${license}\nThe page also contains the following, each under its own licence.\n")
  foreach(entry "SDL2;libsdl2-2.0-0" "FreeType;libfreetype6" "Bullet;libbullet3.*" "DejaVu fonts;fonts-dejavu-core")
    list(GET entry 0 name)
    list(GET entry 1 package)
    file(GLOB copyright "/usr/share/doc/${package}/copyright")
    if(NOT copyright)
      message(FATAL_ERROR "/usr/share/doc/${package}/copyright is missing: run scripts/setup")
    endif()
    list(GET copyright 0 copyright)
    file(READ "${copyright}" notice)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${copyright}")
    string(APPEND text "\n\n${name}\n--------------------------------------------------------------------------------\n"
      "(from ${copyright})\n\n${notice}")
  endforeach()
  file(WRITE "${page}/notices.txt" "${text}")
endfunction()
