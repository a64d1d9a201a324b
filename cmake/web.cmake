# The web build (emcmake): the libraries come from scripts/web-deps.sh, built with emscripten from
# their Debian sources; header-only ones are the desktop's own headers. Each gets the target name the
# desktop build finds, so the module declarations stay the same for both.
if(NOT GG_WEB_DEPS_FILE OR NOT EXISTS "${GG_WEB_DEPS_FILE}")
  message(FATAL_ERROR "the web build needs -DGG_WEB_DEPS_FILE=<file written by scripts/web-deps.sh> (make web)")
endif()
include(${GG_WEB_DEPS_FILE})

# Exceptions carry the engine's errors on bad input. WebAssembly's own (Chrome 95+, Firefox 100+,
# Safari 15.2+) cost nothing until one is thrown; emscripten's JavaScript-based ones (-fexceptions) run
# in older browsers too, but every call that may throw past a destructor goes out to JavaScript and
# back: a headless frame of level 1 cost half as much again with them.
set(GG_WEB_EXCEPTION_FLAGS -fwasm-exceptions CACHE STRING "-fwasm-exceptions or -fexceptions (JavaScript-based)")
add_compile_options(${GG_WEB_EXCEPTION_FLAGS})
add_link_options(${GG_WEB_EXCEPTION_FLAGS})
# WebAssembly features beyond the first version's: 128-bit SIMD (the compiler vectorises loops with
# it; Chrome 91, Firefox 89, Safari 16.4), float-to-int conversions without the range checks around
# each and sign extension in one instruction (both in every browser with WebAssembly exceptions). (Bulk memory would need atomics for the thread-local storage of
# emscripten's libraries with this linker.)
set(GG_WEB_FEATURE_FLAGS -msimd128 -mnontrapping-fptoint -msign-ext
    CACHE STRING "WebAssembly features beyond the first version's")
add_compile_options(${GG_WEB_FEATURE_FLAGS})
add_link_options(${GG_WEB_FEATURE_FLAGS})
# Link-time optimisation across the engine's and the game's files (the libraries stay as built): a
# frame costs about a tenth less; a relink (after an asset changes, say) takes a minute more.
option(GG_WEB_LTO "link-time optimisation of the web build" ON)
if(GG_WEB_LTO)
  add_compile_options(-flto)
  add_link_options(-flto)
endif()
# emscripten 3.1.6's libc++ has the coroutines only under std::experimental; clang 14 warns about it.
add_compile_options(-Wno-deprecated-experimental-coroutine)
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_SOURCE_DIR}/platform/web/include)

# Header-only libraries: one folder of links to the installed headers, and nothing else of /usr/include.
set(gg_host_headers ${CMAKE_CURRENT_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${gg_host_headers})
foreach(dir glm nlohmann CLI)
  file(CREATE_LINK /usr/include/${dir} ${gg_host_headers}/${dir} SYMBOLIC)
endforeach()
foreach(dir glm nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: make deps installs it")
  endif()
endforeach()

function(gg_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  cmake_parse_arguments(A "" "" "INCLUDES;LIBS;LINK" ${ARGN})
  if(A_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${A_INCLUDES}")
  endif()
  if(A_LIBS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${A_LIBS}")
  endif()
endfunction()

gg_web_interface(PkgConfig::GLM INCLUDES ${gg_host_headers})
gg_web_interface(PkgConfig::JSON INCLUDES ${gg_host_headers})
gg_web_interface(PkgConfig::STB INCLUDES ${GG_WEB_STB}/include LIBS ${GG_WEB_STB}/lib/libstb.a)
gg_web_interface(PkgConfig::CURL)
gg_web_interface(PkgConfig::EPOXY)
gg_web_interface(Threads::Threads)
gg_web_interface(SDL2::SDL2 INCLUDES ${GG_WEB_SDL2}/include ${GG_WEB_SDL2}/include/SDL2
                 LIBS ${GG_WEB_SDL2}/lib/libSDL2.a)
gg_web_interface(PkgConfig::FREETYPE INCLUDES ${GG_WEB_FREETYPE}/include/freetype2
                 LIBS ${GG_WEB_FREETYPE}/lib/libfreetype.a)
gg_web_interface(pugixml::pugixml INCLUDES ${GG_WEB_PUGIXML}/include LIBS ${GG_WEB_PUGIXML}/lib/libpugixml.a)
gg_web_interface(PkgConfig::SQLITE INCLUDES ${GG_WEB_SQLITE3}/include LIBS ${GG_WEB_SQLITE3}/lib/libsqlite3.a)
gg_web_interface(PkgConfig::GMP INCLUDES ${GG_WEB_GMP}/include
                 LIBS ${GG_WEB_GMP}/lib/libgmpxx.a ${GG_WEB_GMP}/lib/libgmp.a)
gg_web_interface(PkgConfig::IMGUI INCLUDES ${GG_WEB_IMGUI}/include ${GG_WEB_IMGUI}/include/imgui
                 LIBS ${GG_WEB_IMGUI}/lib/libimgui.a)

# Sources that exist only for the desktop (libcurl's client).
set(GG_DESKTOP_ONLY_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/platform/device/http_client.cpp)
