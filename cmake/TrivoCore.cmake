# trivo_core: the rules, scoring and message tables, plain C++ without Qt.
add_library(trivo_core STATIC
  engine/Type_Var.cpp
  engine/RandomSource.cpp
  engine/CaptureSearch.cpp
  engine/Play.cpp
  engine/ComputerPlayer.cpp
  engine/Dealing.cpp
  engine/PlayerInput.cpp
  scoring/HandScore.cpp
  scoring/DealerDraw.cpp
  scoring/MatchEnd.cpp
  shell/MessageTable.cpp
)
target_include_directories(trivo_core PUBLIC ${CMAKE_SOURCE_DIR})

add_executable(trivo_core_tests
  tests/engine/TestSupport.cpp
  tests/engine/CardsTest.cpp
  tests/engine/CaptureSearchTest.cpp
  tests/engine/PlayTest.cpp
  tests/engine/ComputerPlayerTest.cpp
  tests/engine/DealingTest.cpp
  tests/engine/PlayerInputTest.cpp
  tests/scoring/HandScoreTest.cpp
  tests/scoring/MatchEndTest.cpp
  tests/shell/MessageTableTest.cpp
)
target_link_libraries(trivo_core_tests PRIVATE trivo_core GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(trivo_core_tests)
