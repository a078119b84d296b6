# Helpers that turn the folder layout into targets: one static library per
# subsystem folder; its tests and benchmarks mirror the folder (src/kolta/fw/a3d ->
# tests/kolta/fw/a3d, bench/kolta/fw/a3d), nested library folders left out of their
# parent's suite; one libFuzzer program per tests/fuzz/<library>/*_fuzz.cpp.

# Every library folder, so that a parent folder's library leaves its nested
# library folders out. Declare new nested folders here.
set(KOLTA_LIBRARY_DIRS
    src/platform src/kolta src/kolta/fw src/kolta/fw/gui src/kolta/fw/a3d src/kolta/fw/dialogs
    src/kolta/fw/mini_games src/kolta/fw/patches src/crypt src/properties src/framework src/g
    src/d3d src/resources src/fw_game src/fw_game/lw_engine src/scripting src/verdane)

# The .cpp/.c files under <root>/<dir>, without those of nested library folders.
function(kolta_folder_sources out root dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${root}${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${root}${dir}/*.c)
  foreach(other IN LISTS KOLTA_LIBRARY_DIRS)
    string(REGEX REPLACE "^src/" "" other "${other}")
    if(NOT other STREQUAL dir AND other MATCHES "^${dir}/")
      list(FILTER found EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${root}${other}/")
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(kolta_sources out dir)
  string(REGEX REPLACE "^src/" "" rel "${dir}")
  kolta_folder_sources(found src/ ${rel})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# kolta_library(<name> <folder> DEPS <short names or targets>...)
# makes the target vd_<name>; short names of other libraries are mapped to vd_<short>.
function(kolta_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  string(REGEX REPLACE "^src/" "" rel "${dir}")
  set_property(GLOBAL APPEND PROPERTY KOLTA_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY KOLTA_LIBRARY_FOLDER_${name} ${rel})
  kolta_sources(srcs ${dir})
  set(deps)
  foreach(d IN LISTS ARG_DEPS)
    if(d MATCHES "::")
      list(APPEND deps ${d})
    else()
      list(APPEND deps vd_${d})
    endif()
  endforeach()
  # Files named *_avx2.cpp are compiled for AVX2, *_avx512.cpp for AVX-512 (F and BW); their
  # code runs only on processors found to have it at run time (the build sets no -march).
  foreach(src IN LISTS srcs)
    if(src MATCHES "_avx2\\.cpp$")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-mavx2")
    elseif(src MATCHES "_avx512\\.cpp$")
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "-mavx512f;-mavx512bw")
    endif()
  endforeach()
  if(srcs)
    add_library(vd_${name} STATIC ${srcs})
    target_include_directories(vd_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(vd_${name} PUBLIC ${deps})
  else()
    add_library(vd_${name} INTERFACE)
    target_include_directories(vd_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(vd_${name} INTERFACE ${deps})
  endif()
endfunction()

# The test files whose tests run threads, per suite: logs, resource groups and their
# loaders, paks, the software device's workers, the cursor thread and the termination
# watch. A ThreadSanitizer build (KOLTA_TSAN) builds suites of these files only, labelled
# "threads", so that it stays cheap. Add a file here when its tests start threads.
set(KOLTA_THREADED_TESTS_platform platform/termination_watch_test.cpp)
set(KOLTA_THREADED_TESTS_kolta kolta/log_test.cpp kolta/profiler_test.cpp kolta/fw_helpers/timer_test.cpp
    kolta/fw_helpers/rand_test.cpp
    kolta/curl_global_init_test.cpp
    kolta/io/object_test.cpp kolta/io/registry_test.cpp)
set(KOLTA_THREADED_TESTS_resources
    resources/group_resource_manager_test.cpp resources/group_state_test.cpp resources/fw_media_test.cpp
    resources/resource_test.cpp resources/app_test.cpp)
set(KOLTA_THREADED_TESTS_framework
    framework/paks/pak_interface_test.cpp framework/fw_app_loop_test.cpp framework/fw_app_headless_test.cpp
    framework/render/d3d_screen_image_test.cpp framework/render/texture_data_test.cpp
    framework/http/http_transfer_test.cpp framework/fw_app_demo_http_test.cpp)
# The crash-report flow crashes a child process on purpose; the steps its handler takes
# once the report is on disk (closing the demo) are not signal-safe, which ThreadSanitizer
# reports by design. That suite runs in the sanitizer build only.
set(KOLTA_THREADED_TESTS_properties properties/property_manager_threads_test.cpp)
set(KOLTA_THREADED_TESTS_fw_game fw_game/logic/action_dispatcher_test.cpp)
set(KOLTA_THREADED_TESTS_lw_engine fw_game/lw_engine/scenes/scene_resources_object_test.cpp
    fw_game/lw_engine/game/game_update_test.cpp fw_game/lw_engine/game/next_scene_preparer_test.cpp
    fw_game/lw_engine/game/game_screen_test.cpp)
set(KOLTA_THREADED_TESTS_d3d d3d/soft/soft_workers_test.cpp d3d/soft/soft_device_test.cpp)
set(KOLTA_THREADED_TESTS_fw kolta/fw/web_statistics_test.cpp kolta/fw/web_statistics_sender_test.cpp)
set(KOLTA_THREADED_TESTS_patches kolta/fw/patches/patches_downloader_test.cpp)
set(KOLTA_THREADED_TESTS_verdane verdane/game/background_patches_test.cpp
    verdane/mini_games/hidden_mini_game_screens_test.cpp
    verdane/mini_games/hidden_mini_game_play_test.cpp verdane/game/road_walk.cpp)

# One GoogleTest program per library, from the tests folder that mirrors the
# library's folder, linked to vd_<name>.
function(kolta_test_suite name)
  get_property(rel GLOBAL PROPERTY KOLTA_LIBRARY_FOLDER_${name})
  kolta_folder_sources(srcs tests/ ${rel})
  set(label unit)
  if(KOLTA_TSAN)
    list(TRANSFORM KOLTA_THREADED_TESTS_${name} PREPEND ${CMAKE_SOURCE_DIR}/tests/ OUTPUT_VARIABLE srcs)
    set(label threads)
  endif()
  if(NOT srcs OR NOT TARGET vd_${name})
    return()
  endif()
  if(NOT TARGET kolta_test_main)
    add_library(kolta_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/test_main.cpp)
    target_link_libraries(kolta_test_main PUBLIC GTest::gtest)
  endif()
  add_executable(tests_${name} ${srcs})
  target_link_libraries(tests_${name} PRIVATE vd_${name} GTest::gmock kolta_test_main)
  target_include_directories(tests_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(tests_${name} PRIVATE
      KOLTA_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
      KOLTA_BUILD_DIR="${CMAKE_BINARY_DIR}")
  set(work ${CMAKE_BINARY_DIR}/test_work/${name})
  file(MAKE_DIRECTORY ${work})
  # Each test's own folder is its runtime folder (tests/test_main.cpp), so that
  # single-instance lock files stay out of the shared one. Listing the tests of a large
  # sanitizer build on a busy machine takes longer than the default five seconds.
  gtest_discover_tests(tests_${name} WORKING_DIRECTORY ${work}
                       DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                       PROPERTIES LABELS ${label})
  # Tests that read the process's log file run alone: every process of a suite logs to
  # the one file beside the suite's program and empties it when it starts.
  set(serial ${CMAKE_SOURCE_DIR}/tests/${rel}/serial_tests.cmake)
  if(NOT KOLTA_TSAN AND EXISTS ${serial})
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${serial})
  endif()
  if(KOLTA_TSAN)
    add_dependencies(threaded-tests tests_${name})
  endif()
endfunction()

# One benchmark program per library, from the bench folder that mirrors the
# library's folder; CTest runs it briefly as a smoke test.
function(kolta_bench name)
  get_property(rel GLOBAL PROPERTY KOLTA_LIBRARY_FOLDER_${name})
  kolta_folder_sources(srcs bench/ ${rel})
  if(NOT srcs OR NOT TARGET vd_${name})
    return()
  endif()
  add_executable(bench_${name} ${srcs})
  target_link_libraries(bench_${name} PRIVATE vd_${name} benchmark::benchmark_main)
  # bench/anchor.h, and the tests' stand-ins (tests/<folder>/fakes.h).
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench ${CMAKE_SOURCE_DIR}/tests)
  set(work ${CMAKE_BINARY_DIR}/bench_work/${name})
  file(MAKE_DIRECTORY ${work})
  add_test(NAME bench_${name} COMMAND bench_${name} --benchmark_min_time=0.001 WORKING_DIRECTORY ${work})
  set_tests_properties(bench_${name} PROPERTIES LABELS bench
                       ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;XDG_RUNTIME_DIR=${work}")
endfunction()

# tests/fuzz/<name>/<target>_fuzz.cpp -> fuzz_<target>, linked to vd_<name>.
# Seeds live in tests/fuzz/corpus/<target>; new inputs go to the build tree.
function(kolta_fuzz_targets name)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/${name}/*_fuzz.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(base ${src} NAME_WE)
    string(REGEX REPLACE "_fuzz$" "" target ${base})
    add_executable(fuzz_${target} ${src})
    target_link_libraries(fuzz_${target} PRIVATE vd_${name})
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    set(corpus ${CMAKE_BINARY_DIR}/corpus/${target})
    file(MAKE_DIRECTORY ${corpus})
    set(seeds ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${target})
    set(dirs ${corpus})
    if(EXISTS ${seeds})
      list(APPEND dirs ${seeds})
    endif()
    # An input that hangs, blows up memory or crashes fails the run and is written to
    # fuzz_failures/<target>/; once mended it joins the seeds so that every run replays it.
    set(failures ${CMAKE_BINARY_DIR}/fuzz_failures/${target})
    file(MAKE_DIRECTORY ${failures})
    set(limits -timeout=${KOLTA_FUZZ_TIMEOUT} -rss_limit_mb=${KOLTA_FUZZ_RSS_MB}
               -artifact_prefix=${failures}/)
    add_test(NAME fuzz_${target}
             COMMAND fuzz_${target} -max_total_time=${KOLTA_FUZZ_SECONDS} ${limits} ${dirs})
    set_tests_properties(fuzz_${target} PROPERTIES LABELS fuzz)
    add_custom_target(fuzz_long_${target}
        COMMAND fuzz_${target} -max_total_time=600 ${limits} ${dirs}
        DEPENDS fuzz_${target} USES_TERMINAL)
    set_property(GLOBAL APPEND PROPERTY KOLTA_FUZZ_LONG fuzz_long_${target})
    add_dependencies(fuzz-all fuzz_${target})
  endforeach()
endfunction()
