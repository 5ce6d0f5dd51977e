# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the resource maker into a scratch folder and checks that every card picture it writes
# is byte for byte the committed one, that all 123 are there, and that the committed files
# have the formats the program loads: baseline JPEG of the set's size, 1-bit faces and a
# 4-bit back for the French set. The same goes for the drawings at 2 and 3 times the size:
# JPEG of twice and three times the set's size, palette PNG for the French set.
include(${CMAKE_CURRENT_LIST_DIR}/MakerOutput.cmake)
run_resource_maker()

set(names PiacBack.jpg NapoBack.jpg PokBack.bmp)
foreach(k RANGE 1 40)
  list(APPEND names PiacCard${k}.jpg NapoCard${k}.jpg PokCard${k}.bmp)
endforeach()
list(LENGTH names count)
if(NOT count EQUAL 123)
  message(FATAL_ERROR "expected 123 names, built ${count}")
endif()

set(card_files "")
foreach(name IN LISTS names)
  list(APPEND card_files cards/${name})
endforeach()
expect_same_as_committed("pictures" ${card_files})

set(large_files "")
foreach(scale 2 3)
  foreach(name PiacBack@${scale}x.jpg NapoBack@${scale}x.jpg PokBack@${scale}x.png)
    list(APPEND large_files cards/${name})
  endforeach()
  foreach(k RANGE 1 40)
    list(APPEND large_files cards/PiacCard${k}@${scale}x.jpg cards/NapoCard${k}@${scale}x.jpg
         cards/PokCard${k}@${scale}x.png)
  endforeach()
endforeach()
expect_same_as_committed("larger pictures" ${large_files})

# Header checks on the committed files.
# width and height as four hex digits, the way the frame header stores them.
function(check_jpeg name width height)
  file(READ "${SOURCE_RESOURCES}/cards/${name}" hex LIMIT 2048 HEX)
  # Start of frame, baseline (SOF0), 8-bit samples, height, width, three components.
  string(FIND "${hex}" "ffc0001108${height}${width}03" at)
  math(EXPR odd "${at} % 2")
  if(at LESS 0 OR odd)
    message(FATAL_ERROR "${name} is not a baseline colour JPEG of ${width}x${height} (hex)")
  endif()
endfunction()

function(check_bmp name bits)
  file(READ "${SOURCE_RESOURCES}/cards/${name}" hex LIMIT 64 HEX)
  string(SUBSTRING "${hex}" 0 4 magic)
  string(SUBSTRING "${hex}" 36 16 size)
  string(SUBSTRING "${hex}" 56 4 depth)
  string(SUBSTRING "${hex}" 60 8 compression)
  if(NOT magic STREQUAL "424d" OR NOT size STREQUAL "4700000060000000"
     OR NOT depth STREQUAL "0${bits}00" OR NOT compression STREQUAL "00000000")
    message(FATAL_ERROR "${name} is not an uncompressed 71x96 ${bits}-bit bitmap")
  endif()
endfunction()

function(check_png name width height)
  file(READ "${SOURCE_RESOURCES}/cards/${name}" hex LIMIT 32 HEX)
  # Signature, then the IHDR chunk: width and height as four bytes each, 8-bit palette.
  if(NOT hex MATCHES "^89504e470d0a1a0a0000000d49484452(........)(........)0803")
    message(FATAL_ERROR "${name} is not an 8-bit palette PNG")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL "0000${width}" OR NOT CMAKE_MATCH_2 STREQUAL "0000${height}")
    message(FATAL_ERROR "${name} is not ${width}x${height} (hex)")
  endif()
endfunction()

# Width and height of each set at 1, 2 and 3 times the size, in hex.
set(piac_1 0046 0082)  # 70 x 130
set(piac_2 008c 0104)  # 140 x 260
set(piac_3 00d2 0186)  # 210 x 390
set(napo_1 0048 0078)  # 72 x 120
set(napo_2 0090 00f0)  # 144 x 240
set(napo_3 00d8 0168)  # 216 x 360
set(pok_2 008e 00c0)   # 142 x 192
set(pok_3 00d5 0120)   # 213 x 288
foreach(scale 2 3)
  check_jpeg(PiacBack@${scale}x.jpg ${piac_${scale}})
  check_jpeg(NapoBack@${scale}x.jpg ${napo_${scale}})
  check_png(PokBack@${scale}x.png ${pok_${scale}})
  foreach(k RANGE 1 40)
    check_jpeg(PiacCard${k}@${scale}x.jpg ${piac_${scale}})
    check_jpeg(NapoCard${k}@${scale}x.jpg ${napo_${scale}})
    check_png(PokCard${k}@${scale}x.png ${pok_${scale}})
  endforeach()
endforeach()

check_jpeg(PiacBack.jpg 0046 0082)  # 70 x 130
check_jpeg(NapoBack.jpg 0048 0078)  # 72 x 120
check_bmp(PokBack.bmp 4)
foreach(k RANGE 1 40)
  check_jpeg(PiacCard${k}.jpg 0046 0082)
  check_jpeg(NapoCard${k}.jpg 0048 0078)
  check_bmp(PokCard${k}.bmp 1)
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
