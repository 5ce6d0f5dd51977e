# The self-play log checked line by line against the stand-alone Python model of
# the rules (tests/engine/reference_model.py). A few seeds of every target, plus
# seeds known to reach the rare positions: an eleventh table card and more than
# twenty capture options in one turn.
find_package(Python3 COMPONENTS Interpreter)
find_program(TRIVO_BASH bash)

if(Python3_Interpreter_FOUND AND TRIVO_BASH)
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
    SKIP_RETURN_CODE 77)
else()
  message(STATUS "python3 or bash not found: the reference model comparison will be skipped")
  add_test(NAME reference_model_agrees
    COMMAND ${CMAKE_COMMAND} -E echo "python3 not found: reference model comparison skipped")
  set_tests_properties(reference_model_agrees PROPERTIES
    SKIP_REGULAR_EXPRESSION "comparison skipped")
endif()
