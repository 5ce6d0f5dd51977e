# trivo_table: the table window, its view, layout and mouse input; trivo: the program.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_library(trivo_table STATIC
  table/CardSlot.cpp
  table/HighlightFrame.cpp
  table/QtGameHost.cpp
  table/SlotLayout.cpp
  table/TForm1.cpp
  table/TableShapes.cpp
  table/TableViewWidgets.cpp
  table/TrivoSession.cpp
)
set_target_properties(trivo_table PROPERTIES AUTOMOC ON)
target_include_directories(trivo_table PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(trivo_table PUBLIC
  trivo_core trivo_dialogs trivo_shell trivo_shell_ui Qt6::Widgets)

add_executable(trivo table/main.cpp)
target_link_libraries(trivo PRIVATE trivo_table)

function(trivo_table_test name)
  trivo_qt_test(${name} LINK trivo_table INCLUDE tests/table SOURCES ${ARGN})
endfunction()

trivo_table_test(trivo_card_slot_test tests/table/CardSlotTest.cpp)
trivo_table_test(trivo_table_layout_test tests/table/TableLayoutTest.cpp tests/table/TableFixture.cpp)
trivo_table_test(trivo_table_input_test tests/table/TableInputTest.cpp tests/table/TableFixture.cpp)
trivo_table_test(trivo_session_test tests/table/SessionTest.cpp)
trivo_table_test(trivo_picture_failure_test
  tests/table/PictureFailureTest.cpp tests/table/TableFixture.cpp)
target_compile_definitions(trivo_picture_failure_test PRIVATE TRIVO_RCC="$<TARGET_FILE:Qt6::rcc>")

# The real program under its own X server, driven by X input.
add_test(NAME trivo_e2e
  COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/PlayOneCard.sh $<TARGET_FILE:trivo>)
set_tests_properties(trivo_e2e PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
