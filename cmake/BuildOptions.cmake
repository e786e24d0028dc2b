# How the desktop build compiles and links. The presets set only the cache variables below and the
# per-configuration flags (CMAKE_<LANG>_FLAGS_<CONFIG>), so CFLAGS, CXXFLAGS and LDFLAGS from the
# environment (a distribution's hardening flags, say) still reach every compile and link.

# Sanitizers for every compile and link: "address,undefined" in the asan and fuzz presets.
set(CROWDBURST_SANITIZE "" CACHE STRING "Sanitizers to build with (the -fsanitize= list), empty for none")
if(CROWDBURST_SANITIZE)
  add_compile_options(-fsanitize=${CROWDBURST_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${CROWDBURST_SANITIZE})
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    # The sanitizer tests spend most of their time in the built-in player's probes of the course and in
    # ray casts: at -O0 the autoplay of a big-crowd level took 200 s, with these at -O1 130 s. -O1 keeps
    # every sanitizer check (ASan's own advice is -O1); the rest stays -O0 for the debugger.
    set_source_files_properties(game/dev/CourseReader.cpp engine/physics/PhysicsWorldQueries.cpp
      engine/physics/ShapeQueries.cpp PROPERTIES COMPILE_OPTIONS -O1)
  endif()
endif()
if(CROWDBURST_FUZZ)
  # Coverage for libFuzzer in every unit; tests/fuzz links libFuzzer's own main into the fuzz targets.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# lld links a test program in a fraction of ld.bfd's time (scripts/setup installs Debian's lld).
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld CROWDBURST_HAVE_LLD)
option(CROWDBURST_LLD "Link with lld" ${CROWDBURST_HAVE_LLD})
if(CROWDBURST_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Precompiled headers for the library headers nearly every unit of the engine and the game includes (the
# standard library, glm, nlohmann/json): parsed once instead of once per file. They take about a fifth
# off the release build's compile time but take 110 MB on disk per build, which a small CI machine's
# disk cannot spare, so they are off unless asked for. Only third-party headers go in, and every file
# still names what it includes: the build without them is the one CI runs.
option(CROWDBURST_PCH "Precompile the third-party headers most files include" OFF)
set(CROWDBURST_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional> <string>
  <string_view> <unordered_map> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)

# The release preset links the developer programs (tests, benchmarks, tools) without debug info: each
# carries the whole engine and game, and their line tables alone would be 20 MB a program. A failing
# test still names its file and line, a profile its functions; the game itself keeps its line tables,
# and the asan build has them everywhere.
option(CROWDBURST_STRIP_DEV_PROGRAMS "Link the test, benchmark and tool programs without debug info" OFF)
function(crowdburst_dev_program target)
  if(CROWDBURST_STRIP_DEV_PROGRAMS)
    target_link_options(${target} PRIVATE -Wl,--strip-debug)
  endif()
endfunction()
