# Shared build settings and the helpers that turn a folder of sources into a target.

set(VELONIX_WARNINGS -Wall -Wextra)

# The fuzz build (clang): the game and platform libraries carry the fuzzer's coverage marks and the
# sanitizers too, so that the fuzzer sees the branches of the parsers, not only of the harnesses.
option(VELONIX_LIBFUZZER "Build the fuzz targets as libFuzzer programs (needs clang)" OFF)
if(VELONIX_LIBFUZZER)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -g -O1)
  add_link_options(-fsanitize=address,undefined)
elseif(VELONIX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# velonix_sources(<out-var> <folder>...): every .cpp directly inside the folders.
function(velonix_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# velonix_library(<name> <folder>...): a static library of the folders' sources.
# A folder without sources yet contributes nothing; an empty library gets a placeholder.
function(velonix_library name)
  velonix_sources(files ${ARGN})
  if(NOT files)
    set(files ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${files})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${VELONIX_WARNINGS})
endfunction()

# Release builds are optimised across files, so the small geometry and rule helpers are inlined
# into the searches that call them millions of times.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  include(CheckIPOSupported)
  check_ipo_supported(RESULT velonix_ipo_supported OUTPUT velonix_ipo_output LANGUAGES CXX)
  if(velonix_ipo_supported)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
endif()
