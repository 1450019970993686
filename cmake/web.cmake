# The web build's libraries: SDL2, SDL2_image, SDL2_ttf and freetype as built by
# scripts/setup-web.sh into QUORBEL_WEB_PREFIX, and the JSON library's headers.
set(QUORBEL_WEB_PREFIX "" CACHE PATH "Where scripts/setup-web.sh installed the web's SDL libraries")
if(NOT QUORBEL_WEB_PREFIX OR NOT EXISTS "${QUORBEL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QUORBEL_WEB_PREFIX (${QUORBEL_WEB_PREFIX}) has no libSDL2.a: run "
                      "scripts/setup-web.sh, or `make web`, which does")
endif()
set(QUORBEL_TESTS OFF CACHE BOOL "" FORCE)
set(QUORBEL_BENCH OFF CACHE BOOL "" FORCE)

# The toolchain's JavaScript steps need Debian's node modules (acorn), which a node from
# elsewhere does not look for.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# C++ exceptions are on, as on the desktop (the toolchain's default is off).
add_compile_options(-fexceptions)
# Its libc++ has only the experimental coroutines (see src/engine/coroutine_compat.hpp),
# which its compiler warns are going away in a later release than it is.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The host's headers of the JSON library alone, not the host's whole include folder.
set(QUORBEL_JSON_HEADERS /usr/include/nlohmann CACHE PATH "The JSON library's header folder")
file(COPY "${QUORBEL_JSON_HEADERS}" DESTINATION "${CMAKE_BINARY_DIR}/json-include")
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${CMAKE_BINARY_DIR}/json-include")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

add_library(quorbel_web_sdl_libs INTERFACE)
target_include_directories(quorbel_web_sdl_libs SYSTEM INTERFACE
  "${QUORBEL_WEB_PREFIX}/include/SDL2" "${QUORBEL_WEB_PREFIX}/include")
target_link_libraries(quorbel_web_sdl_libs INTERFACE
  "${QUORBEL_WEB_PREFIX}/lib/libSDL2_ttf.a" "${QUORBEL_WEB_PREFIX}/lib/libSDL2_image.a"
  "${QUORBEL_WEB_PREFIX}/lib/libfreetype.a" "${QUORBEL_WEB_PREFIX}/lib/libSDL2.a")
