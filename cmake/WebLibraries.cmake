# The browser build's libraries: the ones scripts/web-deps built for the browser into its cache,
# found in its prefix (TENDRIL_WEB_PREFIX, from `scripts/web-deps --env`) under the target names
# the desktop build uses, so the layers link the same way.
set(TENDRIL_WEB_PREFIX "$ENV{TENDRIL_WEB_PREFIX}" CACHE PATH "where scripts/web-deps put the browser's libraries")
# The exception handling the libraries were built with: WebAssembly's own where the toolchain runs it
# (JavaScript-based exceptions make every call that may throw slow).
set(TENDRIL_WEB_EH "$ENV{TENDRIL_WEB_EH}" CACHE STRING "the libraries' exception flag")
if(NOT IS_DIRECTORY "${TENDRIL_WEB_PREFIX}/lib" OR NOT TENDRIL_WEB_EH)
  message(FATAL_ERROR "no browser libraries at '${TENDRIL_WEB_PREFIX}': build with `make web`, which "
    "runs scripts/web-deps and takes TENDRIL_WEB_PREFIX and TENDRIL_WEB_EH from `scripts/web-deps --env`")
endif()
add_compile_options(${TENDRIL_WEB_EH})
add_link_options(${TENDRIL_WEB_EH})

# A library of the prefix as an imported target: tendril_web_library(TARGET HEADER SUFFIX LIB...),
# its include folder the one holding HEADER under include/SUFFIX.
function(tendril_web_library target header suffix)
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

tendril_web_library(SDL2::SDL2 SDL.h SDL2 SDL2)
tendril_web_library(glm::glm glm/glm.hpp "")
tendril_web_library(nlohmann_json::nlohmann_json nlohmann/json.hpp "")
# Its 3.11.2 headers, with libc++ in C++20, call their own deprecated json_pointer comparison inside
# patch(); the native build, on libstdc++, still reports our own uses of anything deprecated.
target_compile_options(nlohmann_json::nlohmann_json INTERFACE -Wno-deprecated-declarations)
tendril_web_library(fmt::fmt fmt/format.h "" fmt)
tendril_web_library(SQLite::SQLite3 sqlite3.h "" sqlite3)
tendril_web_library(Freetype::Freetype ft2build.h freetype2 freetype)
tendril_web_library(PkgConfig::STB stb_image_write.h stb stb)
tendril_web_library(PkgConfig::IMGUI imgui.h imgui imgui)
# Its OpenGL backend was built for OpenGL ES 3 (WebGL 2).
target_compile_definitions(PkgConfig::IMGUI INTERFACE IMGUI_IMPL_OPENGL_ES3)
tendril_web_library(GTest::gtest gtest/gtest.h "" gtest)
tendril_web_library(GTest::gtest_main gtest/gtest.h "" gtest_main gtest)
tendril_web_library(GTest::gmock gmock/gmock.h "" gmock gtest)
tendril_web_library(recast_detour recastnavigation/Recast.h "" DetourTileCache DetourCrowd Detour Recast)
# WebGL 2 comes with the browser: <GLES3/gl3.h> and the link's own GL library.
add_library(OpenGL::OpenGL INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::EPOXY INTERFACE IMPORTED GLOBAL)
