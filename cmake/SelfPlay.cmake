# trivo-selfplay: whole matches through the core flow, headless.
add_library(trivo_selfplay STATIC tools/selfplay/SelfPlay.cpp)
target_link_libraries(trivo_selfplay PUBLIC trivo_core)

add_executable(trivo-selfplay tools/selfplay/main.cpp)
target_link_libraries(trivo-selfplay PRIVATE trivo_selfplay)

add_executable(trivo_selfplay_tests tests/engine/SoakTest.cpp tests/engine/NoAllocationTest.cpp)
target_link_libraries(trivo_selfplay_tests PRIVATE trivo_selfplay GTest::gtest_main)
gtest_discover_tests(trivo_selfplay_tests)

add_test(NAME selfplay_fingerprint
  COMMAND ${CMAKE_COMMAND} -DSELFPLAY=$<TARGET_FILE:trivo-selfplay>
          -P ${CMAKE_SOURCE_DIR}/tests/engine/SelfPlayFingerprint.cmake)
add_test(NAME selfplay_bad_arguments
  COMMAND ${CMAKE_COMMAND} -DSELFPLAY=$<TARGET_FILE:trivo-selfplay>
          -P ${CMAKE_SOURCE_DIR}/tests/engine/SelfPlayArguments.cmake)

add_executable(trivo_bench bench/CoreBench.cpp)
target_link_libraries(trivo_bench PRIVATE trivo_selfplay benchmark::benchmark)
add_test(NAME trivo_bench_runs COMMAND trivo_bench --benchmark_min_time=0.01)
