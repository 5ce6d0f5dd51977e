# SPDX-License-Identifier: GPL-3.0-or-later
# The play log of a fixed seed is the regression fingerprint of the rules: any change to an
# order, a tie-break or a weight changes it. Two runs must also agree byte for byte.
set(EXPECTED_SHA256 "d7f848341c7a83b4c1e1784bb3c7a0a4e8f82571dbfaebe2133393c7a5a52540")

foreach(run 1 2)
  execute_process(COMMAND ${SELFPLAY} --seed 20261220 --matches 50 --log
                  OUTPUT_VARIABLE log_${run} ERROR_VARIABLE summary RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "trivo-selfplay failed (${rc}): ${summary}")
  endif()
endforeach()

if(NOT log_1 STREQUAL log_2)
  message(FATAL_ERROR "two runs of the same seed gave different logs")
endif()
string(SHA256 actual "${log_1}")
if(NOT actual STREQUAL EXPECTED_SHA256)
  message(FATAL_ERROR "play log fingerprint changed: ${actual} (expected ${EXPECTED_SHA256})")
endif()
