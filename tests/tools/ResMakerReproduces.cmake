# Runs the resource maker into a scratch folder and checks that every card picture it writes
# is byte for byte the committed one, that all 123 are there, and that the committed files
# have the formats the program loads: baseline JPEG of the set's size, 1-bit faces and a
# 4-bit back for the French set.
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

check_jpeg(PiacBack.jpg 0046 0082)  # 70 x 130
check_jpeg(NapoBack.jpg 0048 0078)  # 72 x 120
check_bmp(PokBack.bmp 4)
foreach(k RANGE 1 40)
  check_jpeg(PiacCard${k}.jpg 0046 0082)
  check_jpeg(NapoCard${k}.jpg 0048 0078)
  check_bmp(PokCard${k}.bmp 1)
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
