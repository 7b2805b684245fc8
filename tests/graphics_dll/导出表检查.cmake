# Reads the DLL's export table with objdump and compares ordinal base, entry count and the name at
# each ordinal with the expected table (lines "base N", "entries N", "ORDINAL NAME").
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${DLL}")
endif()

string(REGEX MATCH "Ordinal Base ([0-9]+)" _ "${dump}")
set(base ${CMAKE_MATCH_1})
string(REGEX MATCH "Export Address Table[ \t]+([0-9a-fA-F]+)\n" _ "${dump}")
math(EXPR entries "0x${CMAKE_MATCH_1}")
set(actual "base ${base}\nentries ${entries}\n")

# Name pointer lines "[   i] NAME": i counts from 0, the ordinal is base + i.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([ \t]+\\[[ 0-9]+\\] [^\n]+\n)+)" _ "${dump}")
string(REPLACE "\n" ";" lines "${CMAKE_MATCH_1}")
foreach(line IN LISTS lines)
  if(line MATCHES "\\[ *([0-9]+)\\] (.+)$")
    math(EXPR ordinal "${CMAKE_MATCH_1} + ${base}")
    string(APPEND actual "${ordinal} ${CMAKE_MATCH_2}\n")
  endif()
endforeach()

file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "export table differs\n--- expected\n${expected}--- actual\n${actual}")
endif()
