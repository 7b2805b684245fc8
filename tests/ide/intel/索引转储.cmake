# zq_dump's code intelligence commands on a copy of data/ (a small project in Chinese folders),
# run from inside the copy with relative paths, so that natively and under the emulator the
# output is the same once the Windows separators are read as "/".
#   -DPROG=zq_dump -DEMU=emulator-or-empty -DDATA=data folder -DWORK=scratch folder
#   -DARGS=a|b|c -DEXPECTED=file -DCODE=n [-DCRAFT=index file put into the project's 构建输出]
#   [-DTIMES=ON when the output holds indexing times]
# Indexing times vary from run to run: each must be a plausible millisecond count and is compared
# as 0. "落盘索引SM3" must be the digest of the index file written, and is compared as "<索引>".
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY "${DATA}/" DESTINATION "${WORK}")
if(CRAFT)
  file(COPY_FILE "${DATA}/${CRAFT}" "${WORK}/工程/构建输出/工程索引.zqindex")
endif()
string(REPLACE "|" ";" args "${ARGS}")
if(EMU)
  string(REPLACE "/" "\\" args "${args}")
endif()
execute_process(COMMAND ${EMU} ${PROG} ${args} WORKING_DIRECTORY "${WORK}" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc STREQUAL "${CODE}")
  message(FATAL_ERROR "exit code ${rc}, expected ${CODE}; output:\n${out}")
endif()
if(EMU)
  string(REPLACE "\\\\" "/" out "${out}")
endif()

if(TIMES)
  string(REGEX MATCHALL "\"time\":-?[0-9]+" times "${out}")
  foreach(t IN LISTS times)
    if(NOT t MATCHES "^\"time\":1[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
      message(FATAL_ERROR "not a time of this century: ${t}\n${out}")
    endif()
  endforeach()
  string(REGEX REPLACE "\"time\":[0-9]+" "\"time\":0" out "${out}")
endif()

if(out MATCHES "\"落盘索引SM3\":\"([0-9a-f]+)\"")
  set(written "${CMAKE_MATCH_1}")
  execute_process(COMMAND ${EMU} ${PROG} sm3 工程/构建输出/工程索引.zqindex WORKING_DIRECTORY "${WORK}"
                  OUTPUT_VARIABLE digest OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT digest STREQUAL written)
    message(FATAL_ERROR "落盘索引SM3 ${written} is not the digest ${digest} of the index written")
  endif()
  string(REPLACE "${written}" "<索引>" out "${out}")
endif()

file(READ "${EXPECTED}" want)
if(NOT out STREQUAL want)
  message(FATAL_ERROR "output differs from ${EXPECTED}\n--- got:\n${out}\n--- expected:\n${want}")
endif()
