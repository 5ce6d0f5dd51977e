# SPDX-License-Identifier: GPL-3.0-or-later
# trivo_engine: the rules, scoring, message tables and the options-file format; plain C++
# without Qt.
add_library(trivo_engine STATIC
  engine/Position.cpp
  engine/Type_Var.cpp
  engine/RandomSource.cpp
  engine/CaptureSearch.cpp
  engine/Play.cpp
  engine/TableDrawing.cpp
  engine/ComputerPlayer.cpp
  engine/ExpertPlayer.cpp
  engine/Ladder.cpp
  engine/HandReview.cpp
  engine/Dealing.cpp
  engine/PlayerInput.cpp
  engine/HandScore.cpp
  engine/DealerDraw.cpp
  engine/MatchEnd.cpp
  engine/MessageTable.cpp
  engine/CardNames.cpp
  engine/OptionsFile.cpp
  engine/MatchRecord.cpp
  engine/StoredMatch.cpp
  engine/MatchStatistics.cpp
)
target_include_directories(trivo_engine PUBLIC ${CMAKE_SOURCE_DIR})

if(BUILD_TESTING)
  add_executable(trivo_engine_tests
    tests/support/RulesFixture.cpp
    tests/engine/CardsTest.cpp
    tests/engine/CaptureSearchTest.cpp
    tests/engine/PositionTest.cpp
    tests/engine/PlayTest.cpp
    tests/engine/ComputerPlayerTest.cpp
    tests/engine/DealingTest.cpp
    tests/engine/PlayerInputTest.cpp
    tests/engine/HandScoreTest.cpp
    tests/engine/MatchEndTest.cpp
    tests/engine/MessageTableTest.cpp
    tests/engine/CardNamesTest.cpp
    tests/engine/OptionsFileTest.cpp
    tests/engine/StoredMatchTest.cpp
    tests/engine/MatchStatisticsTest.cpp
  )
  target_link_libraries(trivo_engine_tests PRIVATE trivo_engine GTest::gtest_main)
  # Parameterised cases are named by their name generators alone, without the printed value.
  gtest_discover_tests(trivo_engine_tests NO_PRETTY_VALUES PROPERTIES LABELS unit)

  # The fuzz target needs libFuzzer, which only clang brings. A short run is part of ctest.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(trivo_options_fuzz tests/engine/OptionsFuzz.cpp engine/OptionsFile.cpp)
    target_include_directories(trivo_options_fuzz PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(trivo_options_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_options(trivo_options_fuzz PRIVATE -fsanitize=fuzzer,address,undefined)
    add_test(NAME trivo_options_fuzz_short
             COMMAND trivo_options_fuzz -runs=200000 -max_len=512 -seed=1)
    set_property(TEST trivo_options_fuzz_short PROPERTY LABELS unit)
  endif()
endif()
