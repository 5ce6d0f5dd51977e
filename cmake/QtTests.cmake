# trivo_qt_test(<name> LINK <library> [INCLUDE <folder>] SOURCES <files...>): a Qt test program
# run by ctest on the offscreen platform, so no display is needed.
find_package(Qt6 REQUIRED COMPONENTS Widgets Test)

function(trivo_qt_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "LINK;INCLUDE" "SOURCES")
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  if(ARG_INCLUDE)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/${ARG_INCLUDE})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LINK} Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
