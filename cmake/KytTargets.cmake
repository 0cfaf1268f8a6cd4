# Helpers that every deliverable directory uses, so that all targets are built the same way.

# Leaks of the window toolkit's own libraries, left out of the leak check of window tests.
set(KYT_TOOLKIT_LEAKS ${CMAKE_SOURCE_DIR}/testkit/window/toolkit-leaks.supp)

# kyt_library(<name> [SHARED|OBJECT|STATIC] SOURCES ... [PUBLIC libs...] [PRIVATE libs...])
# A library with its public headers under include/ and hidden symbols unless marked KYT_EXPORT.
# PUBLIC names what its public headers include; everything else is PRIVATE, so that a deliverable
# that uses a layer without declaring it fails to build instead of borrowing it from a neighbour.
function(kyt_library name)
  cmake_parse_arguments(A "OBJECT;STATIC" "" "SOURCES;PUBLIC;PRIVATE;LIBS" ${ARGN})
  if(A_LIBS)
    message(FATAL_ERROR "kyt_library(${name}): say PUBLIC or PRIVATE for its libraries")
  endif()
  if(A_OBJECT)
    add_library(${name} OBJECT ${A_SOURCES})
  elseif(A_STATIC)
    add_library(${name} STATIC ${A_SOURCES})
  else()
    add_library(${name} SHARED ${A_SOURCES})
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/include)
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  endif()
  target_link_libraries(${name} PUBLIC kyt_export ${A_PUBLIC})
  if(A_PRIVATE)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE})
  endif()
  target_compile_definitions(${name} PRIVATE KYT_BUILDING_${name})
  # The fuzz targets steer by the coverage of the code they reach, which lies in the libraries.
  if(KYT_FUZZ)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# kyt_plugin(<name> SOURCES ... [LIBS ...]): a module loaded by absolute path from lib/kyt/,
# named exactly as the loader asks for it (no "lib" prefix).
function(kyt_plugin name)
  cmake_parse_arguments(A "" "OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${name} MODULE ${A_SOURCES})
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${KYT_PLUGIN_DIR})
  if(A_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${A_OUTPUT_NAME})
  endif()
  target_link_libraries(${name} PRIVATE kyt_export ${A_LIBS})
endfunction()

# The executable of a test program, with the trees' places compiled in.
function(kyt_test_program name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/testmain/TestEnvironment.cpp)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # The trees' places go into the one source that needs them: the tests' own objects then do not
  # depend on where the clone lies, and a second clone takes them from the compiler cache.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/cmake/testmain/TestEnvironment.cpp PROPERTIES
    COMPILE_DEFINITIONS "KYT_TEST_SOURCE_DIR_DEFAULT=\"${CMAKE_SOURCE_DIR}\";KYT_TEST_BUILD_DIR_DEFAULT=\"${CMAKE_BINARY_DIR}\"")
  target_link_libraries(${name} PRIVATE ${A_LIBS} Threads::Threads)
  # g++ 12 takes inlined std::string concatenations of the tests for out-of-bounds copies (its
  # known false -Warray-bounds and -Wstringop-overflow); they stay warnings there, not errors.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${name} PRIVATE -Wno-error=array-bounds -Wno-error=stringop-overflow)
  endif()
endfunction()

# kyt_tests(<name> LABEL <label> SOURCES ... [LIBS ...]): a GoogleTest program registered with CTest.
function(kyt_tests name)
  cmake_parse_arguments(A "" "LABEL" "SOURCES;LIBS" ${ARGN})
  kyt_test_program(${name} SOURCES ${A_SOURCES} LIBS ${A_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${A_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()

# kyt_window_tests(<name> LABEL <label> SOURCES ... [LIBS ...]): a GoogleTest program of windows.
# The test kit's window-test main makes one QApplication for the whole program; the tests run on
# the offscreen platform, and the leak check leaves out what Qt and fontconfig keep on their own.
function(kyt_window_tests name)
  cmake_parse_arguments(A "" "LABEL" "SOURCES;LIBS" ${ARGN})
  kyt_test_program(${name} SOURCES ${A_SOURCES} LIBS ${A_LIBS} testkit_window)
  gtest_discover_tests(${name}
    PROPERTIES LABELS ${A_LABEL}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KYT_PRINTERS=pdf;LSAN_OPTIONS=suppressions=${KYT_TOOLKIT_LEAKS}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# kyt_display_tests(<name> FILTER <gtest filter> [REPEAT n]): the tests of a window-test program
# that the filter names, once more under the label display: each on an Xvfb and openbox of its
# own, on Qt's xcb platform, its pictures in Testing/display/<test>/; with REPEAT, each runs n
# times in a row in its process, so that what goes wrong only now and then is seen. Their CTest
# names begin with "display:". The sanitizer trees leave them out: the normal tree runs them.
function(kyt_display_tests name)
  cmake_parse_arguments(A "" "FILTER;REPEAT" "" ${ARGN})
  if(KYT_SANITIZE OR KYT_TSAN)
    return()
  endif()
  set(repeat)
  if(A_REPEAT)
    set(repeat EXTRA_ARGS --gtest_repeat=${A_REPEAT})
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "display:"
    TEST_FILTER "${A_FILTER}"
    ${repeat}
    PROPERTIES LABELS display
               ENVIRONMENT "KYT_TEST_DISPLAY=xvfb;KYT_DISPLAY_OUTPUT=${CMAKE_BINARY_DIR}/Testing/display;KYT_PRINTERS=pdf"
               TIMEOUT 600
    DISCOVERY_TIMEOUT 60)
endfunction()

# kyt_fuzzer(<name> LABEL <label> SOURCES ... [LIBS ...] [SECONDS n] [TIMEOUT s] [EXTRA_SEEDS dirs...]): a
# libFuzzer target that CTest runs for a short, fixed time. Built only with KYT_FUZZ and clang. The
# run starts from the seeds in fuzz/corpus/<name>/ of the source tree and in the EXTRA_SEEDS
# directories that exist, which it only reads; what it finds goes to fuzz/corpus/<name>/ of the
# build tree, and a crashing input to fuzz/artifacts/ there. An input that takes longer than
# TIMEOUT seconds (5 unless given) fails the run.
function(kyt_fuzzer name)
  cmake_parse_arguments(A "" "LABEL;SECONDS;TIMEOUT" "SOURCES;LIBS;EXTRA_SEEDS" ${ARGN})
  if(NOT KYT_FUZZ)
    return()
  endif()
  if(NOT A_SECONDS)
    set(A_SECONDS 20)
  endif()
  # One slow input is a finding of its own: it fails the run instead of holding the target for
  # its whole time.
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 5)
  endif()
  set(seeds ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  if(NOT IS_DIRECTORY ${seeds})
    message(FATAL_ERROR "fuzz target ${name} has no seed corpus in fuzz/corpus/${name}")
  endif()
  set(found ${CMAKE_BINARY_DIR}/fuzz/corpus/${name})
  set(artifacts ${CMAKE_BINARY_DIR}/fuzz/artifacts)
  add_executable(${name} ${A_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set(extra)
  foreach(dir IN LISTS A_EXTRA_SEEDS)
    if(IS_DIRECTORY ${dir})
      list(APPEND extra ${dir})
    endif()
  endforeach()
  add_test(NAME ${name}
    COMMAND ${name} -max_total_time=${A_SECONDS} -timeout=${A_TIMEOUT} -timeout_exitcode=77
            -rss_limit_mb=2048 -create_missing_dirs=1
            -artifact_prefix=${artifacts}/${name}- ${found} ${seeds} ${extra})
  set_tests_properties(${name} PROPERTIES LABELS "fuzz;${A_LABEL}")
endfunction()

# kyt_texts(<files...>): text catalogues copied to share/kyt/texts of the build tree and installed.
function(kyt_texts)
  foreach(f IN LISTS ARGN)
    get_filename_component(base ${f} NAME)
    configure_file(${f} ${KYT_TEXT_DIR}/${base} COPYONLY)
  endforeach()
  install(FILES ${ARGN} DESTINATION share/kyt/texts)
endfunction()

# kyt_resources(<library> <files...>): numbered bitmaps and icons (<number>.png) of a resource
# library, copied to share/kyt/resources/<library> of the build tree and installed.
function(kyt_resources library)
  foreach(f IN LISTS ARGN)
    get_filename_component(base ${f} NAME)
    configure_file(${f} ${CMAKE_BINARY_DIR}/share/kyt/resources/${library}/${base} COPYONLY)
  endforeach()
  install(FILES ${ARGN} DESTINATION share/kyt/resources/${library})
endfunction()

# kyt_upward_headers(<target> <deliverable>...): the public headers of rules libraries above the
# target, for the calls that go both ways (tools/kyt-layers lists each such include with its
# reason). The include directory only: linking the upper part would close a cycle of targets.
function(kyt_upward_headers target)
  foreach(lib IN LISTS ARGN)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/rules/${lib}/include)
  endforeach()
endfunction()

# kyt_rules_part(<deliverable> [PUBLIC libs...] [PRIVATE libs...] [TEST_LIBS libs...])
# One of the rules libraries: an OBJECT library <deliverable>_obj of the directory's sources,
# linked with the others into libkytrules.so (they import each other in a cycle); its tests
# (tests/*.cpp, label <deliverable>) and its fuzz targets (fuzz/*Fuzzer.cpp, seeds in
# fuzz/corpus/<target>/) link libkytrules.so.
function(kyt_rules_part name)
  cmake_parse_arguments(A "" "" "PUBLIC;PRIVATE;TEST_LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  kyt_library(${name}_obj OBJECT SOURCES ${sources} PUBLIC ${A_PUBLIC} PRIVATE ${A_PRIVATE})

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    kyt_tests(${name}_tests LABEL ${name} SOURCES ${tests} LIBS kytrules testkit ${A_TEST_LIBS})
  endif()

  file(GLOB fuzzers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/*Fuzzer.cpp)
  foreach(src IN LISTS fuzzers)
    get_filename_component(stem ${src} NAME_WE)
    kyt_fuzzer(${name}_${stem} LABEL ${name} SOURCES ${src} LIBS kytrules SECONDS 15)
  endforeach()
endfunction()
