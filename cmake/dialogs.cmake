# SPDX-License-Identifier: GPL-3.0-or-later
# trivo_dialogs: the windows of the match and of the menu commands: dealer draw, hand score,
# score list, name, deck and about dialogs, message boxes, the help viewer, their shared parts
# and placement.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(trivo_dialogs STATIC
  dialogs/DeferredStandardIcons.cpp
  dialogs/DialogAccessibility.cpp
  dialogs/DialogParts.cpp
  dialogs/ReleasingDialog.cpp
  dialogs/HandReviewDialog.cpp
  dialogs/HelpViewer.cpp
  dialogs/Info.cpp
  dialogs/InputNomeF.cpp
  dialogs/LabelAccessibility.cpp
  dialogs/MessageBoxes.cpp
  dialogs/NetworkHostF.cpp
  dialogs/NetworkJoinF.cpp
  dialogs/NetworkTexts.cpp
  dialogs/PuntF.cpp
  dialogs/Risultat.cpp
  dialogs/ScegliMazzoF.cpp
  dialogs/SceltaDealerF.cpp
  dialogs/ControlAccessibility.cpp
  dialogs/SpokenText.cpp
  dialogs/SharpIcon.cpp
  dialogs/StatisticsF.cpp
  dialogs/WindowPlacement.cpp
)
set_target_properties(trivo_dialogs PROPERTIES AUTOMOC ON)
target_include_directories(trivo_dialogs PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(trivo_dialogs PUBLIC trivo_engine trivo_platform Qt6::Widgets)

if(BUILD_TESTING)
  function(trivo_dialogs_test name)
    trivo_qt_test(${name} LINK trivo_dialogs SOURCES ${ARGN})
  endfunction()

  trivo_dialogs_test(trivo_dealer_draw_dialog_test tests/dialogs/DealerDrawDialogTest.cpp)
  trivo_dialogs_test(trivo_hand_score_dialog_test tests/dialogs/HandScoreDialogTest.cpp)
  trivo_dialogs_test(trivo_score_list_dialog_test tests/dialogs/ScoreListDialogTest.cpp)
  trivo_dialogs_test(trivo_control_accessibility_test tests/dialogs/ControlAccessibilityTest.cpp)
  trivo_dialogs_test(trivo_message_boxes_test tests/dialogs/MessageBoxesTest.cpp)
  trivo_dialogs_test(trivo_shell_dialogs_test tests/dialogs/ShellDialogsTest.cpp)
  # The about box's contact line points into the project's README.
  target_compile_definitions(trivo_shell_dialogs_test PRIVATE TRIVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  trivo_dialogs_test(trivo_window_placement_test tests/dialogs/WindowPlacementTest.cpp)
  trivo_dialogs_test(trivo_dark_desktop_test tests/dialogs/DarkDesktopTest.cpp)
  trivo_dialogs_test(trivo_deferred_icons_test tests/dialogs/DeferredIconsTest.cpp)
  # Each reason a network match ends, and each failed connection, said in both languages.
  trivo_dialogs_test(trivo_network_texts_test tests/dialogs/NetworkTextsTest.cpp)
  trivo_dialogs_test(trivo_network_dialogs_test tests/dialogs/NetworkDialogsTest.cpp)
  trivo_dialogs_test(trivo_statistics_dialog_test tests/dialogs/StatisticsDialogTest.cpp)
endif()
