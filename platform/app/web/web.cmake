# The web front end's library: the shared GL renderer and OpenAL device (WebGL2 and Web Audio in
# the browser), the page's window, input and main loop, the localStorage store and the fetch-based
# remote settings. Linked into the game's web executable (game/CMakeLists.txt).
file(GLOB web_srcs CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/platform/render/gl/*.cpp
     ${PROJECT_SOURCE_DIR}/platform/audio/openal/*.cpp
     ${PROJECT_SOURCE_DIR}/platform/app/web/*.cpp
     ${PROJECT_SOURCE_DIR}/platform/store/web/*.cpp
     ${PROJECT_SOURCE_DIR}/platform/services/web/*.cpp)
# The test hook goes into the test page only (hopline_web_site's TEST_HOOKS), never the shipped one.
list(FILTER web_srcs EXCLUDE REGEX "/app/web/webTestHook\\.cpp$")
# The page writes no screenshot files: webPngWriter.cpp stands in for the PNG writer.
list(FILTER web_srcs EXCLUDE REGEX "/render/gl/pngWriter\\.cpp$")
hopline_library(platform_web SOURCES ${web_srcs} DEPS platform)
target_compile_definitions(platform_web PUBLIC HOPLINE_HAS_WEB=1)
