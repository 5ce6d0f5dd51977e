# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the checks that the committed resources are what the resource maker writes.
# Callers set RESMAKER, WORK_DIR and SOURCE_RESOURCES.

# Runs the maker into a fresh scratch folder.
function(run_resource_maker)
  file(REMOVE_RECURSE "${WORK_DIR}")
  file(MAKE_DIRECTORY "${WORK_DIR}")
  execute_process(COMMAND "${RESMAKER}" "${WORK_DIR}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "trivo-resmaker failed with ${rc}")
  endif()
endfunction()

# Fails unless every named file (relative to resources/) was written by the fresh run and is
# committed, and both are the same bytes; `what` names them in the message.
function(expect_same_as_committed what)
  set(differ "")
  foreach(name IN LISTS ARGN)
    if(NOT EXISTS "${WORK_DIR}/${name}")
      message(FATAL_ERROR "the maker did not write ${name}")
    endif()
    if(NOT EXISTS "${SOURCE_RESOURCES}/${name}")
      message(FATAL_ERROR "${name} is not committed under resources/")
    endif()
    file(SHA256 "${WORK_DIR}/${name}" fresh)
    file(SHA256 "${SOURCE_RESOURCES}/${name}" committed)
    if(NOT fresh STREQUAL committed)
      list(APPEND differ ${name})
    endif()
  endforeach()
  if(differ)
    message(FATAL_ERROR "a fresh run differs from the committed ${what}: ${differ}")
  endif()
endfunction()
