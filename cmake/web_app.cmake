# The game for the browser, in ${CMAKE_BINARY_DIR}/site/: the page (index.html), its
# script and WebAssembly, the packed assets and font (quorbel.data), the web app manifest,
# the icons and the service worker that keeps them all for offline play.
set(QUORBEL_SITE "${CMAKE_BINARY_DIR}/site")
set(QUORBEL_WEB_FONTS /usr/share/fonts/truetype/dejavu CACHE PATH "Where DejaVuSans.ttf is")

add_library(quorbel_window STATIC src/app/play_command.cpp src/app/screenshot_command.cpp)
target_link_libraries(quorbel_window PUBLIC quorbel_app quorbel_sdl PRIVATE quorbel_warnings)

# The font and its licence, packed under /fonts: the faces cut down to the characters the
# game draws (web/subset_fonts.py, with Debian's fontTools).
set(QUORBEL_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
set(QUORBEL_FONT_PYTHON /usr/bin/python3 CACHE FILEPATH "A python3 with fontTools (python3-fonttools)")
execute_process(COMMAND "${QUORBEL_FONT_PYTHON}" -c "import fontTools.subset"
                RESULT_VARIABLE QUORBEL_NO_FONTTOOLS OUTPUT_QUIET ERROR_QUIET)
if(QUORBEL_NO_FONTTOOLS)
  message(FATAL_ERROR "${QUORBEL_FONT_PYTHON} has no fontTools: run scripts/setup-web.sh "
                      "(Debian's python3-fonttools)")
endif()
file(MAKE_DIRECTORY "${QUORBEL_FONT_DIR}")
set(QUORBEL_FONT_FACES "${QUORBEL_WEB_FONTS}/DejaVuSans.ttf" "${QUORBEL_WEB_FONTS}/DejaVuSans-Bold.ttf")
set(QUORBEL_FONT_FILES "${QUORBEL_FONT_DIR}/DejaVuSans.ttf" "${QUORBEL_FONT_DIR}/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE QUORBEL_TEXT_FILES CONFIGURE_DEPENDS assets/*.json src/*.cpp src/*.hpp)
add_custom_command(
  OUTPUT ${QUORBEL_FONT_FILES}
  COMMAND "${QUORBEL_FONT_PYTHON}" "${CMAKE_SOURCE_DIR}/web/subset_fonts.py" "${CMAKE_SOURCE_DIR}"
          "${QUORBEL_FONT_DIR}" ${QUORBEL_FONT_FACES}
  DEPENDS "${CMAKE_SOURCE_DIR}/web/subset_fonts.py" ${QUORBEL_FONT_FACES} ${QUORBEL_TEXT_FILES}
  COMMENT "The fonts cut down to the characters the game draws")
add_custom_target(quorbel_web_fonts DEPENDS ${QUORBEL_FONT_FILES})
configure_file(/usr/share/doc/fonts-dejavu-core/copyright "${QUORBEL_FONT_DIR}/LICENSE" COPYONLY)

add_executable(quorbel_web src/app/web_main.cpp)
target_link_libraries(quorbel_web PRIVATE quorbel_window quorbel_web_platform quorbel_warnings)
set_target_properties(quorbel_web PROPERTIES OUTPUT_NAME quorbel SUFFIX ".js"
                                             RUNTIME_OUTPUT_DIRECTORY "${QUORBEL_SITE}")
file(GLOB_RECURSE QUORBEL_ASSET_FILES CONFIGURE_DEPENDS assets/*)
add_dependencies(quorbel_web quorbel_web_fonts)
set_property(TARGET quorbel_web APPEND PROPERTY LINK_DEPENDS ${QUORBEL_FONT_FILES}
  ${QUORBEL_ASSET_FILES} "${CMAKE_SOURCE_DIR}/web/pre.js" "${CMAKE_SOURCE_DIR}/web/data_folder.js")
target_link_options(quorbel_web PRIVATE
  # A synced write waits for IndexedDB (the persist step copies the data folder's changes
  # there), so the game's frames are made resumable around it.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','callMain']"
  # What SDL's audio device calls from its JavaScript, which emscripten's own SDL port
  # would have added: our SDL is built from Debian's sources instead. (A file, as the
  # names start with a dollar sign that CMake and the shell would both expand.)
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_library_funcs.json"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/data_folder.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${QUORBEL_FONT_DIR}@/fonts"
  "SHELL:--exclude-file */LICENSE")

# The page and what makes it an installable, offline web app.
file(GLOB QUORBEL_WEB_PAGE_FILES CONFIGURE_DEPENDS web/*.html web/*.webmanifest web/*.css)
add_custom_command(
  OUTPUT "${QUORBEL_SITE}/sw.js" "${QUORBEL_SITE}/icons/icon-512.png"
  COMMAND python3 "${CMAKE_SOURCE_DIR}/web/make_site.py" "${CMAKE_SOURCE_DIR}" "${QUORBEL_SITE}"
          "${QUORBEL_FONT_DIR}/LICENSE"
  DEPENDS quorbel_web "${CMAKE_SOURCE_DIR}/web/make_site.py" "${CMAKE_SOURCE_DIR}/web/sw.js"
          "${CMAKE_SOURCE_DIR}/web/loader.js"
          ${QUORBEL_WEB_PAGE_FILES}
  COMMENT "The page, its manifest, icons and service worker")
add_custom_target(quorbel_site ALL DEPENDS "${QUORBEL_SITE}/sw.js" "${QUORBEL_SITE}/icons/icon-512.png")
