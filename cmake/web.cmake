# The web build (emscripten): the same engine and game, with the browser's window, input, audio,
# saved state, XML reader and fetch in place of SDL2, OpenAL Soft, SQLite, pugixml and libcurl.
# Included by the root when the compiler is emscripten's; everything here is web-only.

# Header-only Debian libraries are reached through a folder that holds only links to them:
# -I/usr/include would mix the host's C library into the wasm build.
set(HOPLINE_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web_include)
file(MAKE_DIRECTORY ${HOPLINE_WEB_INCLUDE})
foreach(lib glm stb nlohmann)
  if(NOT EXISTS ${HOPLINE_WEB_INCLUDE}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${HOPLINE_WEB_INCLUDE}/${lib} SYMBOLIC)
  endif()
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${HOPLINE_WEB_INCLUDE})

# Size first: the whole build is downloaded on a phone's first visit. Nothing throws, so no
# exception tables; components are found by dynamic_cast, so RTTI stays.
add_compile_options(-Oz -fno-exceptions -flto)
# libc++'s leaner std::function: a small callable is held with a table of what its type needs
# instead of a class of virtual functions per lambda (35 KB of code less). Only the layout inside
# the program changes, and every part of the program is compiled with it; the prebuilt libc++
# passes no std::function across its interface.
add_compile_definitions(_LIBCPP_ABI_OPTIMIZED_FUNCTION)
# Its clang 14 has coroutines only under std::experimental (and says so on every use), and reads
# the '$' of the page's JavaScript inside EM_JS as part of an identifier.
list(APPEND HOPLINE_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-Oz -flto -fno-exceptions)

# Sources that need what the browser does not have; the web build brings its own in their place.
set(HOPLINE_WEB_EXCLUDE
    "/store/sqlite[^/]*\\.cpp$|/services/localFetch\\.cpp$|/services/localHttpClient\\.cpp$|/services/localRemoteSettings\\.cpp$|/app/gameRunner\\.cpp$|/app/localServices\\.cpp$")

# The tests, benchmarks and desktop window are native-only.
set(HOPLINE_TESTS OFF CACHE BOOL "" FORCE)
set(HOPLINE_BENCH OFF CACHE BOOL "" FORCE)
set(HOPLINE_DESKTOP OFF CACHE BOOL "" FORCE)

# hopline_web_site(target [TEST_HOOKS]): links `target` as the page's code (<target>.js +
# <target>.wasm, with the fonts and the language file built in, and no file system) and puts the whole site together in <build>/site: the page, its loader,
# the service worker, the manifest and its icons, each build's files named in the worker's
# versioned cache. With TEST_HOOKS the site goes to <build>/site-test and its page carries the
# test hook (window.hopline: what the browser tests and the benchmark read, and the lever that
# holds the countdowns); the shipped site has none of it.
function(hopline_web_site target)
  cmake_parse_arguments(ARG "TEST_HOOKS" "" "" ${ARGN})
  set(site ${CMAKE_BINARY_DIR}/site)
  if(ARG_TEST_HOOKS)
    set(site ${CMAKE_BINARY_DIR}/site-test)
  endif()
  # The faces the game library carries (game/CMakeLists.txt); the icons are drawn from its icon face.
  set(fonts ${CMAKE_BINARY_DIR}/fonts)
  set(shell ${PROJECT_SOURCE_DIR}/web/shell)
  set(tools ${PROJECT_SOURCE_DIR}/web/tools)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)

  target_link_libraries(${target} PRIVATE platform_web)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME hopline SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sTEXTDECODER=2
    # emscripten's small allocator (3 KB less to download than dlmalloc); the heap's size and the
    # frames' cost stay as they were (bench/web_bundle.sh), since play allocates next to nothing.
    -sMALLOC=emmalloc
    # wasm-opt's size passes run again until they gain nothing more.
    -sBINARYEN_EXTRA_PASSES=--converge
    -sINCOMING_MODULE_JS_API=[noInitialRun,print,printErr,onRuntimeInitialized,onAbort,locateFile,instantiateWasm,preRun]
    -sFILESYSTEM=0
    "SHELL:--js-library ${PROJECT_SOURCE_DIR}/platform/audio/web/openAlOnWebAudio.js"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/platform/store/web/browserStorage.js"
    "SHELL:--post-js ${shell}/clipWorker.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${shell}/clipWorker.js
               ${PROJECT_SOURCE_DIR}/platform/audio/web/openAlOnWebAudio.js
               ${PROJECT_SOURCE_DIR}/platform/store/web/browserStorage.js)
  if(ARG_TEST_HOOKS)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform/app/web/webTestHook.cpp
                                     ${PROJECT_SOURCE_DIR}/game/web/webXmlDump.cpp)
    target_link_options(${target} PRIVATE "SHELL:--post-js ${shell}/testHook.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${shell}/testHook.js)
  endif()

  file(GLOB shell_files CONFIGURE_DEPENDS ${shell}/*)
  add_custom_command(
    TARGET ${target} POST_BUILD
    COMMAND ${Python3_EXECUTABLE} ${tools}/assembleSite.py --shell ${shell} --site ${site}
            --code hopline --icons-from ${fonts}/icons.ttf
            --minifier ${EMSCRIPTEN_ROOT_PATH}/tools/acorn-optimizer.js
    COMMENT "Putting the web site together in ${site}")
endfunction()
