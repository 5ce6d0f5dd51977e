# trivo_shell_ui: the menu, the small dialogs, the options file on disk and the help viewer.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

add_library(trivo_shell_ui STATIC
  shell/MainMenu.cpp
)
set_target_properties(trivo_shell_ui PROPERTIES AUTOMOC ON)
target_include_directories(trivo_shell_ui PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(trivo_shell_ui PUBLIC trivo_core Qt6::Widgets)

function(trivo_shell_ui_test name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE trivo_shell_ui Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

trivo_shell_ui_test(trivo_main_menu_test tests/shell/MainMenuTest.cpp)
