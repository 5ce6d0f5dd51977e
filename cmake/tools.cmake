# The programs beside the game: trivo-selfplay (whole matches through the rules, headless) and
# trivo-resmaker (draws the pictures and sounds the game carries into resources/).

# trivo-selfplay, and the tests that drive the rules through it.
add_library(trivo_selfplay STATIC tools/selfplay/SelfPlay.cpp)
target_link_libraries(trivo_selfplay PUBLIC trivo_engine)

add_executable(trivo-selfplay tools/selfplay/main.cpp)
target_link_libraries(trivo-selfplay PRIVATE trivo_selfplay)

# Profile-guided optimisation of the rules and the self-play driver (TRIVO_PGO, on by default;
# a Release build with GCC and a single-configuration generator only). A training build of
# trivo-selfplay, instrumented, is made from the same sources with the same flags in
# pgo-training/ and plays a fixed set of matches (about a second); its counts are copied beside
# the objects of trivo_engine, trivo_selfplay and trivo-selfplay, which are then compiled with
# -fprofile-use. A build folder of its own, because GCC names the counts of a file's internal
# functions after the object file: only the same target and object names find them. The seeds
# are fixed and the run single-threaded, so the same sources always give the same program.
# The profile only guides the optimiser: what the rules do, and the play log, never change.
get_property(TRIVO_MULTI_CONFIG GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
set(TRIVO_PGO_TARGETS trivo_engine trivo_selfplay trivo-selfplay)
if(TRIVO_PGO_GENERATE)
  # Inside the training build: the three targets count what they run.
  foreach(target IN LISTS TRIVO_PGO_TARGETS)
    target_compile_options(${target} PRIVATE -fprofile-generate -fprofile-update=single)
    target_link_options(${target} PRIVATE -fprofile-generate)
  endforeach()
elseif(TRIVO_PGO AND CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU"
       AND NOT TRIVO_SANITIZE AND NOT TRIVO_MULTI_CONFIG AND NOT CMAKE_CROSSCOMPILING)
  set(TRIVO_TRAINING_DIR ${CMAKE_BINARY_DIR}/pgo-training)
  # The build inside the build gets no share of make's job slots, so it takes a few of its own.
  include(ProcessorCount)
  ProcessorCount(TRIVO_TRAINING_JOBS)
  if(TRIVO_TRAINING_JOBS EQUAL 0 OR TRIVO_TRAINING_JOBS GREATER 8)
    set(TRIVO_TRAINING_JOBS 8)
  endif()
  set(TRIVO_TRAINING_STAMP ${CMAKE_BINARY_DIR}/pgo-training.stamp)
  file(GLOB TRIVO_TRAINED_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*
       ${CMAKE_SOURCE_DIR}/tools/selfplay/*)
  file(CONFIGURE OUTPUT ${TRIVO_TRAINING_DIR}-run.cmake @ONLY CONTENT [[
# Generated: plays the training matches afresh and puts their counts beside the real objects.
set(objects "@TRIVO_TRAINING_DIR@/CMakeFiles")
file(GLOB_RECURSE stale "${objects}/*.gcda")
if(stale)
  file(REMOVE ${stale})
endif()
foreach(target 11 16 21)
  execute_process(COMMAND "@TRIVO_TRAINING_DIR@/trivo-selfplay" --seed ${target}
                          --target ${target} --matches 1000
                  OUTPUT_QUIET ERROR_VARIABLE summary RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the profile training run failed (${rc}): ${summary}")
  endif()
endforeach()
file(GLOB_RECURSE counts RELATIVE "${objects}" "${objects}/*.gcda")
foreach(count IN LISTS counts)
  get_filename_component(folder "@CMAKE_BINARY_DIR@/CMakeFiles/${count}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${objects}/${count}" "@CMAKE_BINARY_DIR@/CMakeFiles/${count}")
endforeach()
file(TOUCH "@TRIVO_TRAINING_STAMP@")
]])
  add_custom_command(OUTPUT ${TRIVO_TRAINING_STAMP}
    COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${TRIVO_TRAINING_DIR}
            -G ${CMAKE_GENERATOR} -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
            -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}"
            -DTRIVO_PGO=OFF -DTRIVO_PGO_GENERATE=ON --log-level=WARNING
    COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
            ${CMAKE_COMMAND} --build ${TRIVO_TRAINING_DIR} --target trivo-selfplay
            --parallel ${TRIVO_TRAINING_JOBS}
    COMMAND ${CMAKE_COMMAND} -P ${TRIVO_TRAINING_DIR}-run.cmake
    DEPENDS ${TRIVO_TRAINED_FILES} ${TRIVO_TRAINING_DIR}-run.cmake
    COMMENT "Building and playing the profile training matches")
  add_custom_target(trivo_pgo_training DEPENDS ${TRIVO_TRAINING_STAMP})
  # Every trained object compiles after a training run and again after the next one.
  get_target_property(TRIVO_ENGINE_SOURCES trivo_engine SOURCES)
  set_source_files_properties(${TRIVO_ENGINE_SOURCES} tools/selfplay/SelfPlay.cpp
                              tools/selfplay/main.cpp
                              PROPERTIES OBJECT_DEPENDS ${TRIVO_TRAINING_STAMP})
  # The files self-play never links (the options file, the clock seed) have no counts and
  # compile as without a profile; GCC's note about each is left out.
  foreach(target IN LISTS TRIVO_PGO_TARGETS)
    add_dependencies(${target} trivo_pgo_training)
    target_compile_options(${target} PRIVATE -fprofile-use -fprofile-update=single
                                             -Wno-missing-profile)
  endforeach()
  message(STATUS "Profile-guided optimisation of the rules and self-play: on")
endif()

if(BUILD_TESTING)
  add_executable(trivo_selfplay_tests tests/engine/SoakTest.cpp tests/engine/NoAllocationTest.cpp
    tests/engine/ExpertPlayerTest.cpp)
  target_link_libraries(trivo_selfplay_tests PRIVATE trivo_selfplay GTest::gtest_main)
  gtest_discover_tests(trivo_selfplay_tests)

  add_test(NAME selfplay_fingerprint
    COMMAND ${CMAKE_COMMAND} -DSELFPLAY=$<TARGET_FILE:trivo-selfplay>
            -P ${CMAKE_SOURCE_DIR}/tests/engine/SelfPlayFingerprint.cmake)
  add_test(NAME selfplay_bad_arguments
    COMMAND ${CMAKE_COMMAND} -DSELFPLAY=$<TARGET_FILE:trivo-selfplay>
            -P ${CMAKE_SOURCE_DIR}/tests/engine/SelfPlayArguments.cmake)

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
      SKIP_RETURN_CODE 77)
  else()
    message(STATUS "python3 not found: the reference model comparison will be skipped")
    add_test(NAME reference_model_agrees
      COMMAND ${CMAKE_COMMAND} -E echo "python3 not found: reference model comparison skipped")
    set_tests_properties(reference_model_agrees PROPERTIES
      SKIP_REGULAR_EXPRESSION "comparison skipped")
  endif()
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
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endif()
