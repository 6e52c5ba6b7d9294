# cmake -DINPUT=itemratio.txt -DOUTPUT=item_ratio_table.cpp -P item_ratio_table.cmake
# Turns the mod's item-ratio table, the exact 662 bytes the game reads, into the launcher's built-in
# ItemRatioTable: one two-hex-digit entry per byte, then "end", each ending in a zero byte.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR bytes "${digits} / 2")
if(NOT bytes EQUAL 662)
  message(FATAL_ERROR "${INPUT} holds ${bytes} bytes; the game's item-ratio table is exactly 662 bytes")
endif()
string(TOUPPER "${hex}" hex)
# Each entry is a literal of its own, so the \0 ending it never runs into the digits after it.
set(entries "")
math(EXPR last "${bytes} - 1")
foreach(i RANGE ${last})
  math(EXPR at "${i} * 2")
  string(SUBSTRING "${hex}" ${at} 2 digits)
  math(EXPR column "${i} % 16")
  if(column EQUAL 0)
    string(APPEND entries "\n    ")
  endif()
  string(APPEND entries "\"${digits}\\0\" ")
endforeach()
file(WRITE "${OUTPUT}" "// Made at build time from itemratio.txt; change that file, not this one.
#include \"item_ratio_table.h\"

const char ItemRatioTable[1990] =${entries}\n    \"end\";
")
