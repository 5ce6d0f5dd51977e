# trivo-resmaker: draws the pictures (and sounds) the game carries into resources/.
# The outputs are committed, so a normal build never runs it; run it by hand after changing
# the artwork:  build/trivo-resmaker [resources-dir] [--sheet /tmp/sheet.png]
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

# A fresh run into a temporary folder must reproduce the committed pictures byte for byte.
add_test(NAME resmaker_reproduces_resources
  COMMAND ${CMAKE_COMMAND} -DRESMAKER=$<TARGET_FILE:trivo-resmaker>
          -DSOURCE_RESOURCES=${CMAKE_SOURCE_DIR}/resources
          -DWORK_DIR=${CMAKE_BINARY_DIR}/resmaker-check
          -P ${CMAKE_SOURCE_DIR}/tests/shell/ResMakerReproduces.cmake)
set_tests_properties(resmaker_reproduces_resources PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
