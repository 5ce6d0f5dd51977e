# SPDX-License-Identifier: GPL-3.0-or-later
# Google Benchmark programs: the rules' hot paths, loading the card pictures and building the
# table window; and the bare window the start-up timing compares with. ctest only checks that
# they run; the figures are read by hand.
if(NOT TRIVO_BENCHMARKS)
  return()
endif()
find_package(benchmark REQUIRED)

add_executable(trivo_bench bench/CoreBench.cpp)
target_link_libraries(trivo_bench PRIVATE trivo_selfplay benchmark::benchmark)
if(BUILD_TESTING)
  add_test(NAME trivo_bench_runs COMMAND trivo_bench --benchmark_min_time=0.01)
  set_property(TEST trivo_bench_runs PROPERTY LABELS unit)
endif()

# One move of the expert; its median and worst move are counters of the run.
add_executable(trivo_expert_bench bench/ExpertBench.cpp)
target_link_libraries(trivo_expert_bench PRIVATE trivo_selfplay benchmark::benchmark)
if(BUILD_TESTING)
  add_test(NAME trivo_expert_bench_runs
    COMMAND trivo_expert_bench --benchmark_filter=BM_ExpertMove)
  set_property(TEST trivo_expert_bench_runs PROPERTY LABELS unit)
endif()

add_executable(trivo_picture_bench bench/PictureLoadBench.cpp)
target_link_libraries(trivo_picture_bench PRIVATE trivo_platform benchmark::benchmark)
if(BUILD_TESTING)
  add_test(NAME trivo_picture_bench_runs COMMAND trivo_picture_bench --benchmark_min_time=0.01)
  set_tests_properties(trivo_picture_bench_runs PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS unit)
endif()

add_executable(trivo_startup_bench bench/StartupBench.cpp)
target_link_libraries(trivo_startup_bench PRIVATE trivo_table benchmark::benchmark)
if(BUILD_TESTING)
  add_test(NAME trivo_startup_bench_runs COMMAND trivo_startup_bench --benchmark_min_time=0.01)
  set_tests_properties(trivo_startup_bench_runs PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS widget)
endif()

# The bare Qt window that tools/startup-timing.sh times beside the table window.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(trivo_bare_window bench/BareWindow.cpp)
target_link_libraries(trivo_bare_window PRIVATE Qt6::Widgets)
# The outside watcher the timing script sees both programs' first paint and memory with.
find_package(X11 REQUIRED)
if(NOT TARGET X11::Xdamage OR NOT TARGET X11::Xext)
  message(FATAL_ERROR "trivo_paintwatch needs the X DAMAGE and Xext libraries (libxdamage-dev, libxext-dev)")
endif()
add_executable(trivo_paintwatch tools/paintwatch/main.cpp)
target_link_libraries(trivo_paintwatch PRIVATE X11::X11 X11::Xext X11::Xdamage)
# The delay from a key in one window to the X server seeing another change (a play shown on
# the other player's screen): tests/e2e/NetworkKeyToScreen.sh.
add_executable(trivo_keytoscreen tools/keytoscreen/main.cpp)
target_link_libraries(trivo_keytoscreen PRIVATE X11::X11 X11::Xdamage)
if(BUILD_TESTING)
  # Only that the timing script runs and reads both programs; its figures are read by hand.
  add_test(NAME startup_timing_runs
    COMMAND ${TRIVO_BASH} ${CMAKE_SOURCE_DIR}/tools/startup-timing.sh --build ${CMAKE_BINARY_DIR} --fast)
  set_tests_properties(startup_timing_runs PROPERTIES
    PASS_REGULAR_EXPRESSION "ratio \\(table / bare\\): [0-9]" LABELS e2e)
endif()

# The fair deal's cost: one hand's deck for both sides, and whole matches between two referees.
add_executable(trivo_net_bench bench/NetBench.cpp tests/net/RefereePair.cpp)
target_link_libraries(trivo_net_bench PRIVATE trivo_net benchmark::benchmark)
if(BUILD_TESTING)
  add_test(NAME trivo_net_bench_runs COMMAND trivo_net_bench --benchmark_min_time=0.01)
  set_property(TEST trivo_net_bench_runs PROPERTY LABELS unit)
endif()

add_executable(trivo_statistics_bench bench/StatisticsBench.cpp)
target_link_libraries(trivo_statistics_bench PRIVATE trivo_dialogs benchmark::benchmark)
if(BUILD_TESTING)
  add_test(NAME trivo_statistics_bench_runs COMMAND trivo_statistics_bench --benchmark_min_time=0.01)
  set_tests_properties(trivo_statistics_bench_runs PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    LABELS widget)
endif()
