# SPDX-License-Identifier: GPL-3.0-or-later
# The programs beside the game: trivo-selfplay (whole matches through the rules, headless) and
# trivo-resmaker (draws the pictures and sounds the game carries into resources/).

# trivo-selfplay, and the tests that drive the rules through it.
add_library(trivo_selfplay STATIC tools/selfplay/SelfPlay.cpp)
target_link_libraries(trivo_selfplay PUBLIC trivo_engine)

add_executable(trivo-selfplay tools/selfplay/main.cpp)
target_link_libraries(trivo-selfplay PRIVATE trivo_selfplay)

if(BUILD_TESTING)
  add_executable(trivo_selfplay_tests tests/engine/SoakTest.cpp tests/engine/NoAllocationTest.cpp
    tests/engine/ExpertPlayerTest.cpp tests/engine/HandReviewTest.cpp)
  target_link_libraries(trivo_selfplay_tests PRIVATE trivo_selfplay GTest::gtest_main)
  gtest_discover_tests(trivo_selfplay_tests PROPERTIES LABELS unit)
  # The review window on hands played by self-play.
  trivo_qt_test(trivo_hand_review_dialog_test LINK trivo_dialogs
    SOURCES tests/dialogs/HandReviewDialogTest.cpp)
  target_link_libraries(trivo_hand_review_dialog_test PRIVATE trivo_selfplay)

  add_test(NAME selfplay_fingerprint
    COMMAND ${CMAKE_COMMAND} -DSELFPLAY=$<TARGET_FILE:trivo-selfplay>
            -P ${CMAKE_SOURCE_DIR}/tests/engine/SelfPlayFingerprint.cmake)
  add_test(NAME selfplay_bad_arguments
    COMMAND ${CMAKE_COMMAND} -DSELFPLAY=$<TARGET_FILE:trivo-selfplay>
            -P ${CMAKE_SOURCE_DIR}/tests/engine/SelfPlayArguments.cmake)
  set_property(TEST selfplay_fingerprint selfplay_bad_arguments PROPERTY LABELS unit)

  # The self-play log checked line by line against the stand-alone Python model of
  # the rules (tests/engine/reference_model.py). A few seeds of every target, plus
  # seeds known to reach the rare positions: an eleventh table card and more than
  # twenty capture options in one turn.
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND)
    add_test(NAME reference_model_agrees
      COMMAND ${TRIVO_BASH} ${CMAKE_SOURCE_DIR}/tests/engine/compare_with_model.sh
              $<TARGET_FILE:trivo-selfplay> --range 1 40 --matches 3)
    # 47751 and 9677: a discard onto ten table cards; 43841 and 27363: over twenty options.
    add_test(NAME reference_model_agrees_rare_positions
      COMMAND ${TRIVO_BASH} ${CMAKE_SOURCE_DIR}/tests/engine/compare_with_model.sh
              $<TARGET_FILE:trivo-selfplay> --seeds "47751 9677 43841 27363 0 18446744073709551615"
              --matches 1 --targets 11)
    set_tests_properties(reference_model_agrees reference_model_agrees_rare_positions PROPERTIES
      ENVIRONMENT "PYTHON=${Python3_EXECUTABLE}"
      SKIP_RETURN_CODE 77 LABELS unit)
  else()
    message(STATUS "python3 not found: the reference model comparison will be skipped")
    add_test(NAME reference_model_agrees
      COMMAND ${CMAKE_COMMAND} -E echo "python3 not found: reference model comparison skipped")
    set_tests_properties(reference_model_agrees PROPERTIES
      SKIP_REGULAR_EXPRESSION "comparison skipped" LABELS unit)
  endif()
endif()

# trivo-netcut: a TCP relay that drops the line at a chosen point, for the network tests.
find_package(Qt6 REQUIRED COMPONENTS Core Network)
add_library(trivo_netcut_relay STATIC tools/netcut/Relay.cpp)
target_include_directories(trivo_netcut_relay PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(trivo_netcut_relay PUBLIC Qt6::Core Qt6::Network)
set_target_properties(trivo_netcut_relay PROPERTIES AUTOMOC ON)
add_executable(trivo-netcut tools/netcut/main.cpp)
target_link_libraries(trivo-netcut PRIVATE trivo_netcut_relay)

if(BUILD_TESTING)
  add_executable(trivo_netcut_test tests/tools/NetCutTest.cpp)
  set_target_properties(trivo_netcut_test PROPERTIES AUTOMOC ON)
  target_link_libraries(trivo_netcut_test PRIVATE trivo_netcut_relay Qt6::Test)
  add_test(NAME trivo_netcut_test COMMAND trivo_netcut_test)
  set_tests_properties(trivo_netcut_test PROPERTIES LABELS unit TIMEOUT 60)
endif()

# trivo-netpeer: a player without a window that speaks the network match's protocol, honest
# or cheating once; with the relay above, the network match's end-to-end tests.
add_executable(trivo-netpeer tools/netpeer/main.cpp tools/netpeer/Cheats.cpp)
target_link_libraries(trivo-netpeer PRIVATE trivo_net)

if(BUILD_TESTING)
  # The test peers against each other, then the game hosting with a cheating peer joining.
  add_test(NAME trivo_e2e_network_cheats
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/NetworkCheats.sh $<TARGET_FILE:trivo-netpeer>
            $<TARGET_FILE:trivo>)
  add_test(NAME trivo_e2e_network_cuts
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/NetworkCuts.sh $<TARGET_FILE:trivo-netpeer>
            $<TARGET_FILE:trivo-netcut>)
  # A match cut off for good, kept on both sides and resumed in a later run.
  add_test(NAME trivo_e2e_network_resume
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/NetworkResume.sh $<TARGET_FILE:trivo-netpeer>
            $<TARGET_FILE:trivo-netcut>)
  # The delay from a play to its showing on the other side; prints the figures.
  add_test(NAME trivo_e2e_network_latency
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/NetworkLatency.sh $<TARGET_FILE:trivo-netpeer>)
  set_tests_properties(trivo_e2e_network_cuts trivo_e2e_network_latency trivo_e2e_network_resume
    PROPERTIES TIMEOUT 300 LABELS e2e)
  set_tests_properties(trivo_e2e_network_cheats PROPERTIES TIMEOUT 600 LABELS e2e)
  # Two copies of the game play a whole match by keys, each on its own X server.
  add_test(NAME trivo_e2e_network_match
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/NetworkMatch.sh $<TARGET_FILE:trivo>)
  set_tests_properties(trivo_e2e_network_match PROPERTIES TIMEOUT 900 LABELS e2e)
  # A network match joined and played by keys with Orca listening: what a blind player hears
  # of the host and join windows, the match and the other side's loss. Labelled real-time
  # for the reason the screen reader's own test is; no system bus, so no Avahi daemon is
  # reached whatever the machine runs.
  add_test(NAME trivo_e2e_network_spoken
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/SpokenByOrca.sh $<TARGET_FILE:trivo>)
  set_tests_properties(trivo_e2e_network_spoken PROPERTIES
    ENVIRONMENT "ORCA_DRIVER=${CMAKE_SOURCE_DIR}/tests/e2e/orca_hears_network.py;NETPEER=$<TARGET_FILE:trivo-netpeer>;DBUS_SYSTEM_BUS_ADDRESS=unix:path=/nonexistent/trivo-test-no-system-bus"
    TIMEOUT 300 RUN_SERIAL TRUE LABELS "e2e;real-time")
endif()

# trivo-resmaker. The outputs are committed, so a normal build never runs it; run it by hand
# after changing the artwork:  build/trivo-resmaker [resources-dir] [--sheet /tmp/sheet.png]
# The tests compare its output with the committed files, so testing builds it too.
if(NOT (TRIVO_RESMAKER OR BUILD_TESTING))
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Gui)
find_package(JPEG REQUIRED)

add_executable(trivo-resmaker
  tools/resmaker/main.cpp
  tools/resmaker/CardArt.cpp
  tools/resmaker/CardArtCanvas.cpp
  tools/resmaker/CardArtFiles.cpp
  tools/resmaker/CardArtStyle.cpp
  tools/resmaker/CardArtSigns.cpp
  tools/resmaker/CardArtFigures.cpp
  tools/resmaker/CardArtItalian.cpp
  tools/resmaker/CardArtFrench.cpp
  tools/resmaker/IconArt.cpp
  tools/resmaker/Sounds.cpp
)
target_include_directories(trivo-resmaker PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(trivo-resmaker PRIVATE
  TRIVO_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources")
target_link_libraries(trivo-resmaker PRIVATE Qt6::Gui JPEG::JPEG)

if(BUILD_TESTING)
  # A fresh run into a temporary folder must reproduce the committed pictures, menu images,
  # icons, glyphs and sounds byte for byte.
  add_test(NAME resmaker_reproduces_resources
    COMMAND ${CMAKE_COMMAND} -DRESMAKER=$<TARGET_FILE:trivo-resmaker>
            -DSOURCE_RESOURCES=${CMAKE_SOURCE_DIR}/resources
            -DWORK_DIR=${CMAKE_BINARY_DIR}/resmaker-check
            -P ${CMAKE_SOURCE_DIR}/tests/tools/ResMakerReproduces.cmake)
  add_test(NAME resmaker_reproduces_icons_and_sounds
    COMMAND ${CMAKE_COMMAND} -DRESMAKER=$<TARGET_FILE:trivo-resmaker>
            -DSOURCE_RESOURCES=${CMAKE_SOURCE_DIR}/resources
            -DWORK_DIR=${CMAKE_BINARY_DIR}/iconart-check
            -P ${CMAKE_SOURCE_DIR}/tests/tools/IconArtReproduces.cmake)
  set_tests_properties(resmaker_reproduces_resources resmaker_reproduces_icons_and_sounds
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS unit)
endif()

