# The browser build (scripts/web, docs/web.md): the game as tumblestack.js and .wasm, the content
# as a package the page downloads before the game starts, and the page of our own. Included only
# when the compiler is emscripten's.
set(TS_WEB_CONTENT_DIR "${CMAKE_BINARY_DIR}/content" CACHE PATH
    "The content folder of a desktop build, packaged into tumblestack.data")
set(TS_WEB_OUTPUT_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page and its files go")
# Pixels drawn per CSS pixel at most: a phone with a denser screen is drawn at this density and
# scaled up by the browser, which keeps the frame fast.
set(TS_WEB_MAX_PIXEL_RATIO 2 CACHE STRING "Device pixel ratio cap of the page")

# Exceptions carry content errors to the host; tasks are coroutines, which need tail calls.
# libc++ 13 has coroutines only as <experimental/coroutine> (engine/core/StdCompat.h), which clang
# 14 warns about at every coroutine. Clang 14 turns a call that passes a struct by value (a copy
# in the caller's frame) into a tail call too, and the callee's frame overwrites the copy (SDL_ttf
# drew every text line clear), so only the required tail calls are made.
add_compile_options(-fexceptions -mtail-call -fno-optimize-sibling-calls
                    $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# The libraries are static (scripts/web builds them): SDL's static target stands for SDL2::SDL2.
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()

# SDL's audio calls these from JavaScript; listed here (in a response file, so no '$' is doubled
# on the way to the linker) because the linker keeps only what something names.
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")

function(ts_web_page)
  set_target_properties(tumblestack PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TS_WEB_OUTPUT_DIR})
  target_link_options(tumblestack PRIVATE
    -fexceptions -mtail-call
    # The content package, mounted read-only at /content before main runs.
    "SHELL:--preload-file ${TS_WEB_CONTENT_DIR}@/content"
    # Scenes load and unload: memory grows as needed from a small start.
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
    -sENVIRONMENT=web
    # The browser's persistent storage under the data directory (the page mounts it).
    -lidbfs.js
    "-sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency"
    # The device pixel ratio the page reports to SDL is capped (see PixelRatio.js).
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/PixelRatio.js"
    "@${CMAKE_BINARY_DIR}/web-link.rsp")
  set_property(TARGET tumblestack APPEND PROPERTY LINK_DEPENDS
               ${PROJECT_SOURCE_DIR}/web/PixelRatio.js ${TS_WEB_CONTENT_DIR}/content.index)

  # The page: the identity's data directory and the pixel ratio cap are written into it.
  set(TS_WEB_DATA_DIR "/libsdl/${TS_COMPANY_NAME}/${TS_PRODUCT_NAME}")
  configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${TS_WEB_OUTPUT_DIR}/index.html @ONLY)
  add_custom_target(tumblestack_web ALL DEPENDS tumblestack)
endfunction()
# The executable's target exists once app/ is read: the page is set up at the end.
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL ts_web_page)
