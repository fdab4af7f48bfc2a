# The libraries of the WebAssembly build, as scripts/web.sh leaves them in its cache
# folder: Bullet, SDL2, SQLite and zlib compiled from their Debian source packages, the
# header-only libraries seen through links to their Debian packages. Each gets the
# target name the desktop build's find_package and pkg-config give it, so the modules
# name the same targets in both builds. OpenGL ES 3.0 (WebGL2) and OpenAL are
# emscripten's own.
set(WINGFIRE_WEB_CACHE "$ENV{WINGFIRE_WEB_CACHE}" CACHE PATH "where scripts/web.sh built the libraries")
if(NOT WINGFIRE_WEB_CACHE)
  set(WINGFIRE_WEB_CACHE "$ENV{HOME}/.cache/wingfire-web" CACHE PATH "where scripts/web.sh built the libraries" FORCE)
endif()
set(web_lib ${WINGFIRE_WEB_CACHE}/lib)
set(web_include ${WINGFIRE_WEB_CACHE}/include)
foreach(file libBulletDynamics.a libSDL2.a libsqlite3.a libz.a)
  if(NOT EXISTS ${web_lib}/${file})
    message(FATAL_ERROR "${web_lib}/${file} is missing: run `bash scripts/web.sh deps` first")
  endif()
endforeach()

# The header-only libraries (and the cache's other headers) are as visible as
# /usr/include is to the desktop build.
include_directories(SYSTEM ${web_include})
# What the toolchain's C++ library lacks (cmake/web-include: coroutine, bit_cast).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)

# clang's warning for typeid(*component), which is meant to look at the object.
add_compile_options(-Wno-potentially-evaluated-expression)
# cmake/web-include/coroutine hands the experimental names on, as meant.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# A library of the cache as an imported target.
function(wf_web_library target)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${L_LIBS})
    list(APPEND libs ${web_lib}/${l})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs};${L_OPTIONS}")
  if(L_INCLUDES)
    # SYSTEM: their warnings are not ours.
    set_target_properties(${target} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${L_INCLUDES}"
                                               INTERFACE_INCLUDE_DIRECTORIES "${L_INCLUDES}")
  endif()
endfunction()

wf_web_library(SQLite::SQLite3 LIBS libsqlite3.a INCLUDES ${web_include})
wf_web_library(ZLIB::ZLIB LIBS libz.a INCLUDES ${web_include})
wf_web_library(PkgConfig::BULLET LIBS libBulletDynamics.a libBulletCollision.a libLinearMath.a
  INCLUDES ${web_include}/bullet)
wf_web_library(PkgConfig::SDL2 LIBS libSDL2.a INCLUDES ${web_include}/SDL2)
wf_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include})
wf_web_library(PkgConfig::STB INCLUDES ${web_include}/stb)
# emscripten's own: GL ES 3.0 as WebGL2, OpenAL on Web Audio.
wf_web_library(PkgConfig::EPOXY OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
wf_web_library(PkgConfig::OPENAL OPTIONS "-lopenal")
# The page has one thread.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
