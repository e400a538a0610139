# The browser build's programs, from the same layers as the desktop's:
# - tendril: the page. Its entry (src/App/Web/main.cpp) steps the launcher once per browser frame
#   callback; with our index.html, tendril.wasm and tendril.data (the content folder and the fonts)
#   it goes to TENDRIL_WEB_PAGE, the folder to serve.
# - tendril_node: the desktop's entry for headless runs under node, on the machine's files (the unit
#   tests are node programs of the same kind).
set(TENDRIL_WEB_PAGE ${CMAKE_BINARY_DIR}/page CACHE PATH "where the page is written")
set(dejavu /usr/share/fonts/truetype/dejavu)

# Shared by both: memory that grows as the scene needs; SDL's audio resumes its context with
# autoResumeAudioContext and calls back through dynCall (named in a file: a '$' on the command line
# would meet the shell).
file(WRITE ${CMAKE_BINARY_DIR}/library-functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
# 64-bit integers cross to JavaScript as BigInts, so the wasm needs no rewriting after the link (the
# toolchain's Binaryen would drop the EM_JS functions' exports while doing it).
set(web_link_options
  -sWASM_BIGINT=1
  -sALLOW_MEMORY_GROWTH=1
  -sSTACK_SIZE=1MB
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/library-functions.json)

add_executable(tendril src/App/Web/main.cpp)
target_link_libraries(tendril PRIVATE tendril_app)
set_target_properties(tendril PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TENDRIL_WEB_PAGE})
target_link_options(tendril PRIVATE ${web_link_options}
  -sENVIRONMENT=web
  # The page's console helpers read the data dir (index.html).
  -sEXPORTED_RUNTIME_METHODS=FS
  -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/Engine/Storage/BrowserStorage.js"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/Engine/Render/GlStateCache.js"
  # The same paths as on the desktop: content/ beside the working folder, the fonts where the
  # engine looks for them.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${dejavu}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
  "SHELL:--preload-file ${dejavu}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf")
set_property(TARGET tendril APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/Engine/Storage/BrowserStorage.js
  ${CMAKE_SOURCE_DIR}/src/Engine/Render/GlStateCache.js)
file(GLOB_RECURSE web_content CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET tendril APPEND PROPERTY LINK_DEPENDS ${web_content})
# Copied again whenever it changes (the build re-runs CMake for it).
configure_file(${CMAKE_SOURCE_DIR}/src/App/Web/index.html ${TENDRIL_WEB_PAGE}/index.html COPYONLY)

# A program for node, on the machine's files: what it is given and what it writes are the native
# build's, so the two can be compared byte for byte.
function(tendril_node_program target)
  target_link_options(${target} PRIVATE ${web_link_options} -sENVIRONMENT=node -sNODERAWFS=1
    -sEXIT_RUNTIME=1)
endfunction()
add_executable(tendril_node EXCLUDE_FROM_ALL src/App/main.cpp)
target_link_libraries(tendril_node PRIVATE tendril_app)
tendril_node_program(tendril_node)
