# trivo_dialogs: the dealer draw, hand score and score list dialogs, and the message boxes.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_library(trivo_dialogs STATIC
  scoring/DialogParts.cpp
  scoring/SceltaDealerF.cpp
  scoring/Risultat.cpp
  scoring/PuntF.cpp
  shell/MessageBoxes.cpp
  shell/WindowPlacement.cpp
)
target_include_directories(trivo_dialogs PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(trivo_dialogs PUBLIC trivo_core trivo_shell Qt6::Widgets)

function(trivo_dialogs_test name)
  trivo_qt_test(${name} LINK trivo_dialogs INCLUDE tests/scoring SOURCES ${ARGN})
endfunction()

trivo_dialogs_test(trivo_dealer_draw_dialog_test tests/scoring/SceltaDealerTest.cpp)
trivo_dialogs_test(trivo_hand_score_dialog_test tests/scoring/RisultatTest.cpp)
trivo_dialogs_test(trivo_score_list_dialog_test tests/scoring/PuntFTest.cpp)
trivo_dialogs_test(trivo_message_boxes_test tests/shell/MessageBoxesTest.cpp)
