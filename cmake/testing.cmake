# SPDX-License-Identifier: GPL-3.0-or-later
# What every folder's tests share: GoogleTest's discovery and a rule for Qt test programs.
#
# Every test carries one of four labels, by what it needs around it:
#   unit     the rules, the platform code and the tools: no window, no server, the whole
#            label in seconds. `ctest -L unit` is the loop to run after every edit.
#   widget   the windows and dialogs on Qt's offscreen platform: no display needed.
#   e2e      the real program, or a test program, beside servers of its own: an X server, a
#            sound server, the accessibility bus, a screen reader.
#   install  what installing leaves, and the game built without the test packages.
# The screen reader's test is also labelled real-time (see table.cmake). A test added without
# one of the four is warned about when configuring (the check at the end of CMakeLists.txt).
include(GoogleTest)
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

# trivo_qt_test(<name> LINK <library> [INCLUDE <folder>] SOURCES <files...>): a Qt test program
# run by ctest on the offscreen platform, so no display is needed; labelled widget.
function(trivo_qt_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LINK;INCLUDE" "SOURCES")
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(ARG_INCLUDE)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/${ARG_INCLUDE})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINK} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS widget)
endfunction()

# No file may include from a layer above its own: engine < platform < dialogs < table.
find_program(TRIVO_BASH bash REQUIRED)
add_test(NAME layering_check
  COMMAND ${TRIVO_BASH} ${CMAKE_SOURCE_DIR}/tests/LayeringCheck.sh ${CMAKE_SOURCE_DIR})
# The check itself, over a small tree with one upward include of every kind it must catch, and
# one include circle.
add_test(NAME layering_check_catches_upward_includes
  COMMAND ${TRIVO_BASH} ${CMAKE_SOURCE_DIR}/tests/LayeringCheck.sh
          ${CMAKE_SOURCE_DIR}/tests/layering-fixture)
set_tests_properties(layering_check_catches_upward_includes PROPERTIES
  PASS_REGULAR_EXPRESSION
  "5 include\\(s\\) against the layers[\r\n]+layering check: 1 include circle\\(s\\) inside a folder")
set_property(TEST layering_check layering_check_catches_upward_includes PROPERTY LABELS unit)

# The game configures with BUILD_TESTING off while every find_package() for a test package is
# refused: nothing of the tests' is needed to build and run it.
add_test(NAME configures_without_test_packages
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DGENERATOR=${CMAKE_GENERATOR}
          -DWORK_DIR=${CMAKE_BINARY_DIR}/no-test-packages-check
          -DGUARD=${CMAKE_SOURCE_DIR}/tests/tools/RefuseTestPackages.cmake
          -P ${CMAKE_SOURCE_DIR}/tests/tools/ConfigureWithoutTests.cmake)
set_property(TEST configures_without_test_packages PROPERTY LABELS install)

# The dependency script, run by a user without root on a machine without sudo, says what to
# install and how instead of failing on the missing sudo.
add_test(NAME install_deps_without_root
  COMMAND ${TRIVO_BASH} ${CMAKE_SOURCE_DIR}/tests/tools/InstallDepsWithoutRoot.sh
          ${CMAKE_SOURCE_DIR}/tools/install-deps.sh)
set_property(TEST install_deps_without_root PROPERTY LABELS install)

# Every object name the table window and the dialogs carry has its row in the names map.
trivo_qt_test(trivo_names_map_test LINK trivo_table SOURCES tests/table/NamesMapTest.cpp)
target_compile_definitions(trivo_names_map_test PRIVATE
  TRIVO_NAMES_MAP="${CMAKE_SOURCE_DIR}/docs/NAMES.md")
