# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DSOURCE=<src> -DWORK_DIR=<scratch> -DGENERATOR=<gen> -DGUARD=<provider file>
#       -P ConfigureWithoutTests.cmake
# Configures the project afresh with BUILD_TESTING off while the guard refuses every
# find_package() for GoogleTest, Google Benchmark and Python: the game must configure without
# them, with no test and no benchmark left in the build.
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -S "${SOURCE}" -B "${WORK_DIR}" -G "${GENERATOR}"
          -DBUILD_TESTING=OFF "-DCMAKE_PROJECT_TOP_LEVEL_INCLUDES=${GUARD}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "configuring without the tests failed:\n${output}")
endif()

foreach(target trivo trivo-selfplay)
  if(NOT EXISTS "${WORK_DIR}/CMakeFiles/${target}.dir")
    message(FATAL_ERROR "no target ${target} without the tests")
  endif()
endforeach()
foreach(target trivo_engine_tests trivo_bench trivo-resmaker)
  if(EXISTS "${WORK_DIR}/CMakeFiles/${target}.dir")
    message(FATAL_ERROR "${target} is configured although BUILD_TESTING is off")
  endif()
endforeach()
if(EXISTS "${WORK_DIR}/CTestTestfile.cmake")
  file(READ "${WORK_DIR}/CTestTestfile.cmake" tests)
  if(tests MATCHES "add_test")
    message(FATAL_ERROR "tests are registered although BUILD_TESTING is off")
  endif()
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "configured without GoogleTest, Google Benchmark and Python")
