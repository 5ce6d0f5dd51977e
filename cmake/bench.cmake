# Google Benchmark programs: the rules' hot paths and loading the card pictures. ctest only
# checks that they run; the figures are read by hand.
if(NOT TRIVO_BENCHMARKS)
  return()
endif()
find_package(benchmark REQUIRED)

add_executable(trivo_bench bench/CoreBench.cpp)
target_link_libraries(trivo_bench PRIVATE trivo_selfplay benchmark::benchmark)
if(BUILD_TESTING)
  add_test(NAME trivo_bench_runs COMMAND trivo_bench --benchmark_min_time=0.01)
endif()

add_executable(trivo_picture_bench bench/PictureLoadBench.cpp)
target_link_libraries(trivo_picture_bench PRIVATE trivo_platform benchmark::benchmark)
if(BUILD_TESTING)
  add_test(NAME trivo_picture_bench_runs COMMAND trivo_picture_bench --benchmark_min_time=0.01)
  set_tests_properties(trivo_picture_bench_runs PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
