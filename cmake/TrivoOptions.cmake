# trivo_options: the options file's text format, plain C++ without Qt.
add_library(trivo_options STATIC shell/OptionsFile.cpp)
target_include_directories(trivo_options PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(trivo_options_tests tests/shell/OptionsFileTest.cpp)
target_link_libraries(trivo_options_tests PRIVATE trivo_options GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(trivo_options_tests)

# The fuzz target needs libFuzzer, which only clang brings. A short run is part of ctest.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_executable(trivo_options_fuzz tests/shell/OptionsFileFuzz.cpp shell/OptionsFile.cpp)
  target_include_directories(trivo_options_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(trivo_options_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(trivo_options_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
  add_test(NAME trivo_options_fuzz_short
           COMMAND trivo_options_fuzz -runs=200000 -max_len=512 -seed=1)
endif()
