# SPDX-License-Identifier: GPL-3.0-or-later
# trivo_table: the table window, its view and host, slot layout, frames, the main menu and its
# commands, the options applied to the window, the session; trivo: the program.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(trivo_table STATIC
  table/CardSlot.cpp
  table/HeldKeys.cpp
  table/HighlightFrame.cpp
  table/IconAfterFirstFrame.cpp
  table/KeyboardPlay.cpp
  table/LiveText.cpp
  table/MainMenu.cpp
  table/MenuCommands.cpp
  table/NetworkMatch.cpp
  table/OptionsStorage.cpp
  table/PlayerHint.cpp
  table/ProgramArguments.cpp
  table/QtGameHost.cpp
  table/SessionEnd.cpp
  table/SlotLayout.cpp
  table/TableAccessibility.cpp
  table/TableNarrator.cpp
  table/ReaderKeys.cpp
  table/TForm1.cpp
  table/TableWidgets.cpp
  table/TableWidgetsLayout.cpp
  table/TableWidgetsLookup.cpp
  table/TableOptionsFile.cpp
  table/TableShapes.cpp
  table/TableViewWidgets.cpp
  table/TrivoSession.cpp
)
set_target_properties(trivo_table PROPERTIES AUTOMOC ON)
target_include_directories(trivo_table PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(trivo_table PUBLIC trivo_engine trivo_platform trivo_net trivo_dialogs Qt6::Widgets)
target_compile_definitions(trivo_table PRIVATE TRIVO_VERSION="${PROJECT_VERSION}")

add_executable(trivo table/main.cpp)
target_link_libraries(trivo PRIVATE trivo_table)
target_compile_definitions(trivo PRIVATE TRIVO_APP_ID="${TRIVO_APP_ID}")

if(BUILD_TESTING)
  function(trivo_table_test name)
    trivo_qt_test(${name} LINK trivo_table SOURCES ${ARGN})
  endfunction()

  trivo_table_test(trivo_card_slot_test tests/table/CardSlotTest.cpp)
  trivo_table_test(trivo_table_layout_test tests/table/TableLayoutTest.cpp tests/support/TableFixture.cpp)
  trivo_table_test(trivo_table_input_test tests/table/TableInputTest.cpp tests/support/TableFixture.cpp)
  trivo_table_test(trivo_keyboard_play_test tests/table/KeyboardPlayTest.cpp tests/support/TableFixture.cpp)
  trivo_table_test(trivo_keyboard_session_test tests/table/KeyboardSessionTest.cpp)
  # The keys on the table's controls alone: the mouse action each one stands for.
  trivo_table_test(trivo_keyboard_signals_test tests/table/KeyboardSignalsTest.cpp)
  trivo_table_test(trivo_held_keys_test tests/table/HeldKeysTest.cpp)
  trivo_table_test(trivo_session_test tests/table/SessionTest.cpp)
  # The command line, and a window run with --deal N against self-play's log of seed N.
  trivo_table_test(trivo_deal_number_test tests/table/DealNumberTest.cpp)
  # The hint key: the expert's play for the player's seat, selected as the mouse would.
  trivo_table_test(trivo_player_hint_test tests/table/PlayerHintTest.cpp)
  # Two windows in one process play each other over loopback through their menu commands.
  trivo_table_test(trivo_network_match_test tests/table/NetworkMatchTest.cpp)
  trivo_table_test(trivo_reader_keys_test tests/table/ReaderKeysTest.cpp)
  trivo_table_test(trivo_live_text_test tests/table/LiveTextTest.cpp)
  target_link_libraries(trivo_deal_number_test PRIVATE trivo_selfplay)
  # --help, --version and a refused argument answer without a display.
  add_test(NAME trivo_command_line
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/CommandLine.sh $<TARGET_FILE:trivo>)
  trivo_table_test(trivo_picture_failure_test
    tests/table/PictureFailureTest.cpp tests/support/TableFixture.cpp)
  target_compile_definitions(trivo_picture_failure_test PRIVATE TRIVO_RCC="$<TARGET_FILE:Qt6::rcc>")
  trivo_table_test(trivo_main_menu_test tests/table/MainMenuTest.cpp)
  trivo_table_test(trivo_menu_commands_test
    tests/table/MenuCommandsTest.cpp tests/table/HelpTestData.qrc)
  set_target_properties(trivo_menu_commands_test PROPERTIES AUTORCC ON)
  # The menu and the option commands inside the running program.
  trivo_table_test(trivo_shell_wiring_test tests/table/ShellWiringTest.cpp)

  # The read-only folder cases need a user the permissions apply to, also when ctest runs as root.
  add_executable(trivo_options_storage_test tests/table/OptionsStorageTest.cpp)
  set_target_properties(trivo_options_storage_test PROPERTIES AUTOMOC ON)
  target_link_libraries(trivo_options_storage_test PRIVATE trivo_table Qt6::Test)
  add_test(NAME trivo_options_storage_test
    COMMAND ${CMAKE_SOURCE_DIR}/tests/table/RunUnprivileged.sh
            $<TARGET_FILE:trivo_options_storage_test>)
  set_tests_properties(trivo_options_storage_test PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS widget)

  # The options file's hard cases on real files, as ctest runs (root here) and as an ordinary user.
  add_executable(trivo_options_file_cases_test tests/table/OptionsFileCasesTest.cpp)
  set_target_properties(trivo_options_file_cases_test PROPERTIES AUTOMOC ON)
  target_link_libraries(trivo_options_file_cases_test PRIVATE trivo_table Qt6::Test)
  add_test(NAME trivo_options_file_cases_test COMMAND trivo_options_file_cases_test)
  add_test(NAME trivo_options_file_cases_test_unprivileged
    COMMAND ${CMAKE_SOURCE_DIR}/tests/table/RunUnprivileged.sh
            $<TARGET_FILE:trivo_options_file_cases_test>)
  set_tests_properties(trivo_options_file_cases_test trivo_options_file_cases_test_unprivileged
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS widget)

  # Two copies of the game saving at once, each in its own process, under the folder's lock.
  add_executable(trivo_options_save_helper tests/table/OptionsSaveHelper.cpp)
  target_link_libraries(trivo_options_save_helper PRIVATE trivo_table)
  trivo_table_test(trivo_options_two_copies_test tests/table/OptionsTwoCopiesTest.cpp)
  target_compile_definitions(trivo_options_two_copies_test PRIVATE
    TRIVO_SAVE_HELPER="$<TARGET_FILE:trivo_options_save_helper>")
  add_dependencies(trivo_options_two_copies_test trivo_options_save_helper)

  # The real program under its own X server, driven by X input: one card played, and the options
  # kept between runs. Each end-to-end script has an X server, a work folder and (where it
  # needs them) a sound server and buses of its own (tests/e2e/Harness.sh), so they run side by
  # side with each other and with the rest of the suite.
  add_test(NAME trivo_e2e
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/PlayOneCard.sh $<TARGET_FILE:trivo>)
  add_test(NAME trivo_e2e_options
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/OptionsRoundTrip.sh $<TARGET_FILE:trivo>)
  # The first deal on the screen: every card it deals shows at once.
  add_test(NAME trivo_e2e_first_deal
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/FirstDeal.sh $<TARGET_FILE:trivo>)
  # The window on a 640x480 screen and on a 1280x1024 screen at scale 2.
  add_test(NAME trivo_e2e_small_screen
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/SmallScreen.sh $<TARGET_FILE:trivo>)
  # Bad options files and, as root, a full disk; one card played on a hung sound server.
  add_test(NAME trivo_e2e_options_faults
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/OptionsFaults.sh $<TARGET_FILE:trivo>)
  add_test(NAME trivo_e2e_hung_sound_server
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/HungSoundServer.sh $<TARGET_FILE:trivo>)
  set_tests_properties(trivo_e2e_hung_sound_server PROPERTIES SKIP_RETURN_CODE 77)
  set_tests_properties(trivo_e2e trivo_e2e_options trivo_e2e_first_deal trivo_e2e_small_screen
    trivo_e2e_options_faults trivo_e2e_hung_sound_server PROPERTIES TIMEOUT 120)
  # SIGTERM, SIGHUP and a lost X server with "Save options on exit" ticked: the change is saved.
  add_test(NAME trivo_e2e_session_ends
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/SessionEnds.sh $<TARGET_FILE:trivo>)
  set_tests_properties(trivo_e2e_session_ends PROPERTIES TIMEOUT 120)
  # A match ended by SIGTERM or SIGHUP, resumed at the next start: the same table, the same play.
  add_test(NAME trivo_e2e_resume
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/ResumeAfterSignal.sh $<TARGET_FILE:trivo>)
  set_tests_properties(trivo_e2e_resume PROPERTIES TIMEOUT 180)
  # Attacks from outside (links, signals, locks, limits, modes, odd folders and displays), each
  # with what must hold after. A small session manager of the test's own sends Die.
  find_library(TRIVO_LIBSM SM)
  find_library(TRIVO_LIBICE ICE)
  find_path(TRIVO_SMLIB_INCLUDE X11/SM/SMlib.h)
  set(trivo_attack_tools "")
  if(TRIVO_LIBSM AND TRIVO_LIBICE AND TRIVO_SMLIB_INCLUDE)
    add_executable(trivo_test_session_manager tests/e2e/TestSessionManager.cpp)
    target_include_directories(trivo_test_session_manager PRIVATE ${TRIVO_SMLIB_INCLUDE})
    target_link_libraries(trivo_test_session_manager PRIVATE ${TRIVO_LIBSM} ${TRIVO_LIBICE})
    set(trivo_attack_tools $<TARGET_FILE:trivo_test_session_manager>)
  endif()
  add_test(NAME trivo_e2e_attacks
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/Attacks.sh $<TARGET_FILE:trivo> ${trivo_attack_tools})
  set_tests_properties(trivo_e2e_attacks PROPERTIES TIMEOUT 300)
  # Started without a display: one line on stderr and exit status 1, not Qt's abort.
  add_test(NAME trivo_no_display
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/NoDisplay.sh $<TARGET_FILE:trivo>)
  # A whole match from the keyboard alone, in English (the Italian default is the Qt test's).
  add_test(NAME trivo_e2e_keys
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/PlayMatchByKeys.sh $<TARGET_FILE:trivo> english)
  set_tests_properties(trivo_e2e_keys PROPERTIES TIMEOUT 300)
  # The cards' names and the announcements as a screen reader reads them, over AT-SPI.
  add_test(NAME trivo_e2e_accessibility
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/AccessibilityTree.sh $<TARGET_FILE:trivo>)
  set_tests_properties(trivo_e2e_accessibility PROPERTIES TIMEOUT 120)
  # A match of a fixed deal by keys with Orca listening: what the screen reader says. Alone,
  # because a reader that falls behind under load is what the test would then measure; for the
  # same reason labelled "real-time", which the sanitizers' run leaves out (under them the
  # program runs several times slower than a player's, and the reader's timing with it).
  add_test(NAME trivo_e2e_screen_reader
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/SpokenByOrca.sh $<TARGET_FILE:trivo>)
  set_tests_properties(trivo_e2e_screen_reader PROPERTIES
    TIMEOUT 300 RUN_SERIAL TRUE LABELS "e2e;real-time")

  # The table and the hand score dialog on an X screen that Qt scales by 1, 1.5 and 2: the
  # pixels on the screen hold the card drawings that fit.
  add_executable(trivo_scaled_screen_test
    tests/table/ScaledScreenTest.cpp tests/support/TableFixture.cpp)
  set_target_properties(trivo_scaled_screen_test PROPERTIES AUTOMOC ON)
  target_link_libraries(trivo_scaled_screen_test PRIVATE trivo_table Qt6::Test)
  foreach(ratio 1 1.5 2)
    add_test(NAME trivo_scaled_screen_${ratio}x
      COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/ScaledUnderXvfb.sh ${ratio}
              $<TARGET_FILE:trivo_scaled_screen_test>)
    set_tests_properties(trivo_scaled_screen_${ratio}x PROPERTIES
      ENVIRONMENT "TRIVO_EXPECTED_RATIO=${ratio}" TIMEOUT 120)
  endforeach()

  # The real program and the test programs under an X server of their own.
  set_property(TEST trivo_command_line trivo_no_display trivo_e2e trivo_e2e_options
    trivo_e2e_first_deal trivo_e2e_small_screen trivo_e2e_options_faults
    trivo_e2e_hung_sound_server trivo_e2e_session_ends trivo_e2e_resume trivo_e2e_attacks
    trivo_e2e_keys
    trivo_e2e_accessibility
    trivo_scaled_screen_1x trivo_scaled_screen_1.5x trivo_scaled_screen_2x
    APPEND PROPERTY LABELS e2e)
endif()
