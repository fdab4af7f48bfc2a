# The browser build's page (included from src/CMakeLists.txt when building with
# emscripten): build/web/ gets wingfire.js, wingfire.wasm, wingfire.data (the data folder
# and the fonts, preloaded into the page's file system), then (page/finish_build.py)
# index.html and the service worker stamped with the build's hash, the manifest, our
# icons, and brotli and gzip copies of each file for the server.
wf_module(wf_web DIRS app/web EXCLUDE app/web/main.cpp DEPENDS wf_sim wf_boot
  PRIVATE_DEPENDS wf_backend_sdl wf_backend_gl wf_backend_openal)

add_executable(wingfire app/web/main.cpp)
target_link_libraries(wingfire PRIVATE wf_web)
set(page ${CMAKE_CURRENT_SOURCE_DIR}/app/web/page)
set(fonts /usr/share/fonts/truetype/dejavu)
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${WINGFIRE_DATA_DIR}/*)
set_target_properties(wingfire PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
  LINK_DEPENDS "${page}/page.js;${page}/index.html;${page}/sw.js;${page}/manifest.webmanifest;${page}/icons.py;${page}/finish_build.py;${data_files}")
target_link_options(wingfire PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=ccall -lidbfs.js
  "SHELL:--pre-js ${page}/page.js"
  "SHELL:--preload-file ${WINGFIRE_DATA_DIR}@/data"
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${fonts}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${fonts}/DejaVuSans-Bold.ttf")
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(TARGET wingfire POST_BUILD
  COMMAND ${Python3_EXECUTABLE} ${page}/finish_build.py ${page} ${CMAKE_BINARY_DIR})
