# The browser build (configured by scripts/web through emcmake): the engine's libraries come from the
# install prefix scripts/web-deps fills from Debian's source packages, the header-only ones (glm,
# nlohmann-json, CLI11, stb) from Debian's packages on this machine, and the program is linked into a
# page: crowdburst.js, crowdburst.wasm and crowdburst.data (assets and fonts) beside our index.html.

set(CROWDBURST_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "scripts/web-deps' folder")
set(CROWDBURST_WEB_PAGE_DIR "${CMAKE_BINARY_DIR}/page" CACHE PATH "Where the page is written")
set(CROWDBURST_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "DejaVu Sans (fonts-dejavu-core)")
set(prefix "${CROWDBURST_WEB_DEPS}/prefix")

# The page reads its assets from the packed data, not from the source tree.
set(CROWDBURST_ASSETS "/assets")
set(CROWDBURST_TESTS OFF)
set(CROWDBURST_BENCH OFF)

# The header-only libraries: only their own folders of /usr/include, never the rest of it (the C
# library there is the machine's, not the browser's).
set(headers "${CMAKE_BINARY_DIR}/debian-headers")
file(MAKE_DIRECTORY "${headers}")
foreach(dir glm nlohmann CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${headers}/${dir}" SYMBOLIC)
endforeach()

foreach(lib SDL2 freetype BulletDynamics BulletCollision LinearMath)
  if(NOT EXISTS "${prefix}/lib/lib${lib}.a")
    message(FATAL_ERROR "${prefix}/lib/lib${lib}.a is missing: run scripts/web-deps")
  endif()
endforeach()

# C++ exceptions are caught in a few places (bad JSON, haptics errors): keep them working. (Debian's
# emscripten 3.1.6 with -fwasm-exceptions builds a page whose state call fails with "memory access out
# of bounds", so the JavaScript emulation stays.)
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

target_include_directories(engine_deps SYSTEM INTERFACE "${headers}" "${headers}/stb" "${prefix}/include"
  "${prefix}/include/SDL2" "${prefix}/include/freetype2" "${prefix}/include/bullet")
target_link_libraries(engine_deps INTERFACE "${prefix}/lib/libSDL2.a" "${prefix}/lib/libfreetype.a"
  "${prefix}/lib/libBulletDynamics.a" "${prefix}/lib/libBulletCollision.a" "${prefix}/lib/libLinearMath.a")
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${headers}")

# Makes `target` the page's program.
function(crowdburst_browser_page target)
  set(page "${CROWDBURST_WEB_PAGE_DIR}")
  set(fonts "${CMAKE_BINARY_DIR}/fonts")
  file(MAKE_DIRECTORY "${page}" "${fonts}")
  # The two faces cut down to the glyphs the game can draw (its texts are fixed and in English; Latin-1
  # and common punctuation are kept for safety, and the replacement mark): a twentieth of their size.
  # Debian's python has fontTools (python3-fonttools, scripts/setup web).
  set(glyphs "U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+2122,U+2190-2193,U+FFFD")
  set(subset_fonts "")
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    add_custom_command(OUTPUT "${fonts}/${font}"
      COMMAND /usr/bin/python3 -m fontTools.subset "${CROWDBURST_FONT_DIR}/${font}" "--unicodes=${glyphs}"
              --layout-features=kern "--output-file=${fonts}/${font}"
      DEPENDS "${CROWDBURST_FONT_DIR}/${font}" COMMENT "Cutting ${font} down to the game's glyphs")
    list(APPEND subset_fonts "${fonts}/${font}")
  endforeach()
  add_custom_target(web_fonts DEPENDS ${subset_fonts})
  add_dependencies(${target} web_fonts)
  foreach(file index.html loader.js manifest.webmanifest)
    configure_file("${CMAKE_SOURCE_DIR}/web/${file}" "${page}/${file}" COPYONLY)
  endforeach()
  # Debian's emcc runs its JavaScript tools on the machine's node, which may not be Debian's: the
  # link is shown Debian's node modules (acorn, ...).
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${page}"
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
    # SDL's WebAudio back end calls the JavaScript helpers of emscripten's library listed there (a file:
    # their names start with $, which does not survive CMake's and ninja's quoting).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-library-functions.txt"
    # SHELL: keeps each flag with its value (CMake would fold the repeated --preload-file).
    "SHELL:--pre-js '${CMAKE_SOURCE_DIR}/web/storage.js'"
    "SHELL:--preload-file '${CMAKE_SOURCE_DIR}/assets@/assets'"
    "SHELL:--preload-file '${fonts}@/fonts'")
  # The favicon and the installed app's icons, drawn by the icon tool at build time (built for node
  # here, with the machine's files in reach), so they match the art the game draws.
  add_executable(web_make_icon "${CMAKE_SOURCE_DIR}/tools/make_icon.cpp")
  target_link_libraries(web_make_icon PRIVATE engine CLI11::CLI11)
  set_target_properties(web_make_icon PROPERTIES SUFFIX ".js"
    CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
  # One file (the program inside the script): the emscripten of Debian would otherwise fetch() its
  # .wasm, which the fetch of a current node refuses for a plain path.
  target_link_options(web_make_icon PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    -sSINGLE_FILE=1)
  set(icons "")
  foreach(size 192 512)
    add_custom_command(OUTPUT "${page}/icon-${size}.png"
      COMMAND node "$<TARGET_FILE:web_make_icon>" "${page}/icon-${size}.png" --size ${size}
      DEPENDS web_make_icon COMMENT "Drawing the page's ${size}-pixel icon")
    list(APPEND icons "${page}/icon-${size}.png")
  endforeach()
  # The service worker, versioned by the contents of the files it caches: after every build.
  add_custom_target(web_service_worker ALL
    COMMAND "${CMAKE_COMMAND}" "-DPAGE=${page}" "-DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js"
            -P "${CMAKE_SOURCE_DIR}/cmake/WebServiceWorker.cmake"
    DEPENDS ${icons} "${CMAKE_SOURCE_DIR}/web/sw.js"
    COMMENT "Versioning the page's service worker")
  add_dependencies(web_service_worker ${target})

  # Relink when what is packed or pre-pended changes.
  file(GLOB_RECURSE packed CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/storage.js"
    "${CMAKE_SOURCE_DIR}/web/sdl-library-functions.txt" ${packed} ${subset_fonts})
endfunction()
