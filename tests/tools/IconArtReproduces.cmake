# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the resource maker into a scratch folder and checks that the menu images, icons, glyphs
# and sounds it writes are byte for byte the committed ones; menu images and glyphs also at
# 2 and 3 times their size.
include(${CMAKE_CURRENT_LIST_DIR}/MakerOutput.cmake)
run_resource_maker()

set(names sounds/T_Carta.wav sounds/F_Trivo.wav)
foreach(suffix "" @2x @3x)
  foreach(glyph smiley draw ok trophy)
    list(APPEND names glyphs/${glyph}${suffix}.png)
  endforeach()
  foreach(i RANGE 0 12)
    list(APPEND names menu/${i}${suffix}.png)
  endforeach()
endforeach()
foreach(size 16 24 32 48 64 128 256)
  list(APPEND names icons/trivo-${size}.png)
endforeach()
foreach(size 16 32 48)
  list(APPEND names icons/score-${size}.png)
endforeach()

expect_same_as_committed("menu images, icons, glyphs and sounds" ${names})
file(REMOVE_RECURSE "${WORK_DIR}")
