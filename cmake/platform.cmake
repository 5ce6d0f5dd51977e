# SPDX-License-Identifier: GPL-3.0-or-later
# trivo_platform: Qt Core and system services, no widgets: resource lookup, JPEG decoding, the
# card picture sets, the sound player, the options file on disk, the match records and the
# memory status; plus the two sounds copied beside the programs.
find_package(Qt6 REQUIRED COMPONENTS Core Gui)
find_package(JPEG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(CANBERRA REQUIRED IMPORTED_TARGET libcanberra)

# The compiled resources: rcc's output in archives of their own, linked whole into every
# program that links trivo_platform (also through other static libraries), so they are
# registered before main() runs; taken piecemeal, nothing would pull them in. Libraries rather
# than objects on the link line, so that nothing but the programs waits for them. No
# compression: JPEG data gains nothing and is then read in place. The pictures for scaled
# screens (cards_large.qrc, 2.5 MB) are a library of their own, made by rcc's two passes: a
# small source compiled once, into whose object rcc then writes the data itself, instead of
# 13 MB of generated C++ to compile.
qt_add_resources(trivo_resource_sources resources/cards.qrc resources/shell.qrc
  OPTIONS --no-compress)
qt_add_big_resources(trivo_large_picture_objects resources/cards_large.qrc OPTIONS --no-compress)
add_library(trivo_resources STATIC ${trivo_resource_sources})
target_link_libraries(trivo_resources PRIVATE Qt6::Core)
add_library(trivo_large_pictures STATIC ${trivo_large_picture_objects})
set_target_properties(trivo_large_pictures PROPERTIES LINKER_LANGUAGE CXX)

add_library(trivo_platform STATIC
  platform/CanberraOutput.cpp
  platform/DisplayCheck.cpp
  platform/ExtraSettings.cpp
  platform/InstallLayout.cpp
  platform/JpegDecoder.cpp
  platform/MatchRecords.cpp
  platform/MemoryStatus.cpp
  platform/OptionsOnDisk.cpp
  platform/PictureSets.cpp
  platform/QuitSignals.cpp
  platform/ResourceLookup.cpp
  platform/ResourcePaths.cpp
  platform/SharpPictures.cpp
  platform/SoundLookup.cpp
  platform/SoundPlayer.cpp
)
target_include_directories(trivo_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(trivo_platform
  PUBLIC trivo_engine Qt6::Gui
  PRIVATE ${CMAKE_DL_LIBS} SQLite::SQLite3
          "$<LINK_LIBRARY:WHOLE_ARCHIVE,trivo_resources,trivo_large_pictures>")
# libcanberra's and libjpeg's headers only: the libraries are opened at the first sound
# (CanberraOutput.cpp) and the first picture decoded (JpegDecoder.cpp).
target_include_directories(trivo_platform PRIVATE ${CANBERRA_INCLUDE_DIRS} ${JPEG_INCLUDE_DIRS})
# An installed program finds its sounds from its own folder, so the path between the two
# installation folders is built in rather than the prefix; with the name of its own folder,
# it tells an installed copy from one in a build or unpacked folder.
file(RELATIVE_PATH trivo_sounds_from_program
  "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/trivo")
get_filename_component(trivo_program_folder_name "${CMAKE_INSTALL_FULL_BINDIR}" NAME)
set_property(SOURCE platform/InstallLayout.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  "TRIVO_SOUNDS_FROM_PROGRAM=\"${trivo_sounds_from_program}\""
  "TRIVO_PROGRAM_FOLDER_NAME=\"${trivo_program_folder_name}\"")

# The sounds are files beside the executables, found there when the working folder lacks them.
set(trivo_sound_copies "")
foreach(sound T_Carta.wav F_Trivo.wav)
  set(copy "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${sound}")
  add_custom_command(OUTPUT "${copy}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different
            "${CMAKE_SOURCE_DIR}/resources/sounds/${sound}" "${copy}"
    DEPENDS "${CMAKE_SOURCE_DIR}/resources/sounds/${sound}"
    COMMENT "Copying ${sound} beside the programs")
  list(APPEND trivo_sound_copies "${copy}")
endforeach()
add_custom_target(trivo_sounds ALL DEPENDS ${trivo_sound_copies})
add_dependencies(trivo_platform trivo_sounds)

if(BUILD_TESTING)
  # Tests. Qt needs no screen here: the test mains default to the offscreen platform.
  add_executable(trivo_picture_sets_test
    tests/support/QtGTestMain.cpp
    tests/support/JpegTestData.cpp
    tests/platform/PictureSetsTest.cpp
    tests/platform/SharpPicturesTest.cpp
    tests/platform/ShellResourcesTest.cpp)
  target_link_libraries(trivo_picture_sets_test PRIVATE trivo_platform JPEG::JPEG GTest::gtest)
  target_compile_definitions(trivo_picture_sets_test PRIVATE
    TRIVO_RCC="$<TARGET_FILE:Qt6::rcc>"
    TRIVO_SOURCE_RESOURCES="${CMAKE_SOURCE_DIR}/resources")
  gtest_discover_tests(trivo_picture_sets_test
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS unit)

  # The lookup in a scratch copy of the installed layout, from this build's installation folders.
  add_executable(trivo_sound_lookup_test tests/platform/SoundLookupTest.cpp)
  target_link_libraries(trivo_sound_lookup_test PRIVATE trivo_platform GTest::gtest_main)
  target_compile_definitions(trivo_sound_lookup_test PRIVATE
    TRIVO_INSTALL_BINDIR="${CMAKE_INSTALL_BINDIR}" TRIVO_INSTALL_SOUNDDIR="${TRIVO_INSTALL_SOUNDDIR}")
  gtest_discover_tests(trivo_sound_lookup_test PROPERTIES LABELS unit)

  # Saving and reading the options file on a real disk; as root it also fills a small tmpfs.
  add_executable(trivo_options_on_disk_test
    tests/support/QtGTestMain.cpp
    tests/platform/ExtraSettingsTest.cpp
    tests/platform/OptionsOnDiskTest.cpp)
  target_link_libraries(trivo_options_on_disk_test PRIVATE trivo_platform GTest::gtest)
  gtest_discover_tests(trivo_options_on_disk_test
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS unit)

  # The match history on a real disk; as root it also meets a full and a read-only tmpfs.
  add_executable(trivo_match_records_test
    tests/support/QtGTestMain.cpp
    tests/platform/MatchRecordsTest.cpp)
  target_link_libraries(trivo_match_records_test PRIVATE trivo_platform SQLite::SQLite3
                        GTest::gtest)
  gtest_discover_tests(trivo_match_records_test
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS unit)

  add_executable(trivo_sound_player_test
    tests/support/QtGTestMain.cpp
    tests/platform/SoundPlayerTest.cpp
    tests/support/NullSinkServer.cpp)
  target_link_libraries(trivo_sound_player_test PRIVATE trivo_platform GTest::gtest)
  # One process for all of them: the playback tests share one private sound server, which takes
  # a few seconds to start and to deliver its first recorded samples.
  add_test(NAME trivo_sound_player_test COMMAND trivo_sound_player_test)
  set_tests_properties(trivo_sound_player_test PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS e2e)
endif()
