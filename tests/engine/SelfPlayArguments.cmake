# SPDX-License-Identifier: GPL-3.0-or-later
# Bad arguments: one line on stderr and exit code 2; good ones run.
# Each entry is one command line, its words separated by "|".
set(bad_arguments
  "--bogus" "--seed" "--seed|x12" "--seed|-1" "--seed|18446744073709551616"
  "--matches|0" "--matches|abc" "--matches|1e3" "--target|12" "--target|16x"
  "--target|eleven" "log")
foreach(args IN LISTS bad_arguments)
  string(REPLACE "|" " " shown "${args}")
  string(REPLACE "|" ";" args "${args}")
  execute_process(COMMAND ${SELFPLAY} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "'${shown}': exit code ${rc}, expected 2")
  endif()
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines count)
  if(NOT count EQUAL 1 OR NOT out STREQUAL "")
    message(FATAL_ERROR "'${shown}': expected one line on stderr, got '${err}'")
  endif()
endforeach()

execute_process(COMMAND ${SELFPLAY} --seed 7 --matches 2 --target 21 --log
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^draw [0-9]+ [0-9]+\n" OR NOT err MATCHES "matches 2,")
  message(FATAL_ERROR "good arguments failed (${rc}): ${err}")
endif()
