# The browser build's libraries: the ones scripts/web-deps built for the browser into its cache
# (TENDRIL_WEB_PREFIX, from `scripts/web-deps --env`), and the header-only ones from this machine,
# under the target names the desktop build uses, so the layers link the same way.
set(TENDRIL_WEB_PREFIX "$ENV{TENDRIL_WEB_PREFIX}" CACHE PATH "where scripts/web-deps put the browser's libraries")
if(NOT IS_DIRECTORY "${TENDRIL_WEB_PREFIX}/lib")
  message(FATAL_ERROR "no browser libraries at '${TENDRIL_WEB_PREFIX}': build with `make web`, which runs "
    "scripts/web-deps and sets TENDRIL_WEB_PREFIX from `scripts/web-deps --env`")
endif()

# Exceptions are WebAssembly's own: JavaScript-based ones make every call that may throw slow.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# A static library of the cache as an imported target: tendril_web_library(TARGET HEADER-DIR-SUFFIX
# HEADER LIBRARY...). The include folder is the one holding HEADER under include/SUFFIX.
function(tendril_web_library target suffix header)
  string(MAKE_C_IDENTIFIER ${target} id)
  find_path(WEB_${id}_INCLUDE ${header} PATHS ${TENDRIL_WEB_PREFIX}/include PATH_SUFFIXES ${suffix}
    NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} SYSTEM INTERFACE ${WEB_${id}_INCLUDE})
  foreach(lib ${ARGN})
    find_library(WEB_${id}_${lib} NAMES ${lib} PATHS ${TENDRIL_WEB_PREFIX}/lib NO_DEFAULT_PATH
      NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    target_link_libraries(${target} INTERFACE ${WEB_${id}_${lib}})
  endforeach()
endfunction()

tendril_web_library(SDL2::SDL2 SDL2 SDL.h SDL2)
tendril_web_library(fmt::fmt "" fmt/format.h fmt)
tendril_web_library(SQLite::SQLite3 "" sqlite3.h sqlite3)
tendril_web_library(Freetype::Freetype freetype2 ft2build.h freetype)
tendril_web_library(PkgConfig::IMGUI imgui imgui.h imgui)
tendril_web_library(recast_detour "" recastnavigation/Recast.h DetourTileCache DetourCrowd Detour Recast)
# WebGL 2 comes with the browser: <GLES3/gl3.h> and the link's own GL library.
add_library(OpenGL::OpenGL INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)

# Header-only libraries from this machine's packages, seen through a folder of their own so the
# rest of /usr/include (the desktop's SDL, GL and libc headers) stays out of the browser build.
set(web_headers ${CMAKE_BINARY_DIR}/machine-headers)
foreach(dir glm nlohmann stb)
  if(NOT EXISTS ${web_headers}/${dir})
    file(MAKE_DIRECTORY ${web_headers})
    file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_headers})
# stb's code is a header: the one part the engine uses, compiled once.
file(WRITE ${CMAKE_BINARY_DIR}/stb_image_write.c
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(tendril_stb STATIC ${CMAKE_BINARY_DIR}/stb_image_write.c)
target_include_directories(tendril_stb SYSTEM PUBLIC ${web_headers}/stb)
target_compile_options(tendril_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS tendril_stb)
