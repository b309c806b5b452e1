# Shared build rules: every target of the project goes through these helpers so the warning
# and sanitizer flags stay in one place.

set(HOPLINE_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
# A replay steps the same numbers on every build: no compiler may fuse a multiply and an add
# into one rounding where another build rounds twice (GCC fuses by default where the target
# has the instruction; clang within an expression).
set(HOPLINE_FLOAT_FLAGS -ffp-contract=off)
# GCC 12's optimiser reports std::string copies it has inlined as overlapping memcpy calls
# (-Wrestrict false positives in libstdc++'s own headers at -O2/-O3); they are not our code's faults.
# With link-time optimisation those false reports come again at the link, where libstdc++ is
# inlined across files (-Wstringop-overread on a std::string made from a string_view in the log).
set(HOPLINE_LINK_WARNINGS)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND HOPLINE_WARNINGS -Wno-restrict)
  set(HOPLINE_LINK_WARNINGS -Wno-restrict -Wno-stringop-overread -Wno-stringop-overflow)
endif()
set(HOPLINE_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer
                            -fno-sanitize-recover=undefined)

# Release builds leave out what nothing calls: every function and datum in a section of its own,
# the unreferenced sections dropped at link, and link-time optimisation across the libraries
# (which also drops the copies of inline code each library kept). Not for sanitizer builds.
# Built without exceptions, as the web build is: the code throws and catches none, so one from the
# standard library ends the program either way, and the clean-up code kept for it was a tenth of
# the binary. Release and MinSizeRel builds also leave out the unwind tables, which then only
# debuggers and profilers read (another tenth); RelWithDebInfo keeps them for those.
option(HOPLINE_LTO "Link-time optimisation in release builds" ON)
set(HOPLINE_SIZE_FLAGS OFF)
if(NOT EMSCRIPTEN AND NOT HOPLINE_SANITIZE AND CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel|RelWithDebInfo)$")
  set(HOPLINE_SIZE_FLAGS ON)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT hopline_lto_supported OUTPUT hopline_lto_output LANGUAGES CXX)
  if(hopline_lto_supported AND HOPLINE_LTO)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
  # A position-independent program carries a relocation for every pointer in its data; packed
  # (DT_RELR, binutils 2.38 and glibc 2.36 on) they take a few kilobytes instead of 60.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" hopline_packed_relocs)
endif()

function(hopline_apply_flags target)
  target_compile_options(${target} PRIVATE ${HOPLINE_WARNINGS} ${HOPLINE_FLOAT_FLAGS})
  if(HOPLINE_SIZE_FLAGS)
    target_compile_options(${target} PRIVATE -ffunction-sections -fdata-sections -fno-exceptions)
    if(NOT CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
      target_compile_options(${target} PRIVATE -fno-asynchronous-unwind-tables -fno-unwind-tables)
    endif()
    target_link_options(${target} PRIVATE -Wl,--gc-sections ${HOPLINE_LINK_WARNINGS})
    if(hopline_packed_relocs)
      target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
    endif()
  endif()
  if(HOPLINE_SANITIZE)
    target_compile_options(${target} PRIVATE ${HOPLINE_SANITIZER_FLAGS})
    target_link_options(${target} PRIVATE ${HOPLINE_SANITIZER_FLAGS})
  endif()
endfunction()

# hopline_library(name SOURCES a.cpp b.cpp DEPS other_lib ...)
# Headers are included by their path from the repository root ("platform/core/engine.hpp").
function(hopline_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  hopline_apply_flags(${name})
endfunction()

# hopline_test(name SOURCES aTest.cpp DEPS lib ...): one process per test case.
function(hopline_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  hopline_apply_flags(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# hopline_bench(name SOURCES a_bench.cpp DEPS lib ...)
function(hopline_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  hopline_apply_flags(${name})
endfunction()

# hopline_font_subsets(dir): the rule that writes dir/text.ttf and dir/icons.ttf, the game's two
# faces cut down to the characters it can show (web/tools/subsetFonts.py). The browser build
# downloads them; the desktop binary carries them.
function(hopline_font_subsets fonts)
  find_program(PYFTSUBSET pyftsubset REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(tools ${PROJECT_SOURCE_DIR}/web/tools)
  file(GLOB_RECURSE glyph_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp
       ${PROJECT_SOURCE_DIR}/game/*.hpp ${PROJECT_SOURCE_DIR}/platform/*.cpp)
  add_custom_command(
    OUTPUT ${fonts}/text.ttf ${fonts}/icons.ttf
    COMMAND ${Python3_EXECUTABLE} ${tools}/subsetFonts.py --out ${fonts}
            --lang ${PROJECT_SOURCE_DIR}/assets/language/lang.xml
            --sources ${PROJECT_SOURCE_DIR}/game ${PROJECT_SOURCE_DIR}/platform
    DEPENDS ${tools}/subsetFonts.py ${PROJECT_SOURCE_DIR}/assets/language/lang.xml ${glyph_sources}
    COMMENT "Cutting the fonts down to the game's characters")
endfunction()
