# trivo_shell_ui: the menu, the small dialogs, the menu commands, the options file on disk and
# the help viewer.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_library(trivo_shell_ui STATIC
  shell/HelpViewer.cpp
  shell/Info.cpp
  shell/InputNomeF.cpp
  shell/MainMenu.cpp
  shell/MemoryStatus.cpp
  shell/MenuCommands.cpp
  shell/OptionsStorage.cpp
  shell/ScegliMazzoF.cpp
)
set_target_properties(trivo_shell_ui PROPERTIES AUTOMOC ON)
target_include_directories(trivo_shell_ui PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(trivo_shell_ui PUBLIC
  trivo_core trivo_options trivo_dialogs trivo_shell Qt6::Widgets)

function(trivo_shell_ui_test name)
  trivo_qt_test(${name} LINK trivo_shell_ui SOURCES ${ARGN})
endfunction()

trivo_shell_ui_test(trivo_main_menu_test tests/shell/MainMenuTest.cpp)
trivo_shell_ui_test(trivo_shell_dialogs_test tests/shell/ShellDialogsTest.cpp)
trivo_shell_ui_test(trivo_menu_commands_test
  tests/shell/MenuCommandsTest.cpp tests/shell/HelpTestData.qrc)
set_target_properties(trivo_menu_commands_test PROPERTIES AUTORCC ON)

# The read-only folder cases need a user the permissions apply to, also when ctest runs as root.
add_executable(trivo_options_storage_test tests/shell/OptionsStorageTest.cpp)
set_target_properties(trivo_options_storage_test PROPERTIES AUTOMOC ON)
target_link_libraries(trivo_options_storage_test PRIVATE trivo_shell_ui Qt6::Test)
add_test(NAME trivo_options_storage_test
  COMMAND ${CMAKE_SOURCE_DIR}/tests/shell/RunUnprivileged.sh
          $<TARGET_FILE:trivo_options_storage_test>)
set_tests_properties(trivo_options_storage_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The menu and the option commands inside the running program.
add_executable(trivo_shell_wiring_test tests/shell/ShellWiringTest.cpp)
set_target_properties(trivo_shell_wiring_test PROPERTIES AUTOMOC ON)
target_link_libraries(trivo_shell_wiring_test PRIVATE trivo_table Qt6::Test)
add_test(NAME trivo_shell_wiring_test COMMAND trivo_shell_wiring_test)
set_tests_properties(trivo_shell_wiring_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# Options kept between runs of the real program, under Xvfb.
add_test(NAME trivo_e2e_options
  COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/OptionsRoundTrip.sh $<TARGET_FILE:trivo>)
set_tests_properties(trivo_e2e_options PROPERTIES TIMEOUT 120 RUN_SERIAL TRUE)
