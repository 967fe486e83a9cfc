# Turns a text kept in UTF-8 with LF (the launcher batch file, the drafters' readme) into what
# the Windows command interpreter, the host and Notepad on a Japanese system read: CR LF line
# ends, code page 932, no byte-order mark. Run with
#   cmake -DINPUT=<utf-8 file> -DOUTPUT=<file> [-DVERSION=<x.y.z>] -P ConvertBatchFile.cmake
# Given VERSION, every @PROJECT_VERSION@ in the text becomes it.
# The conversion goes through the system's iconv program; a character that code page 932
# cannot hold stops the build rather than shipping a broken prompt.
if(NOT INPUT OR NOT OUTPUT)
  message(FATAL_ERROR "ConvertBatchFile.cmake needs INPUT and OUTPUT")
endif()
find_program(ICONV_PROGRAM iconv REQUIRED)

file(READ "${INPUT}" text)
if(DEFINED VERSION)
  string(REPLACE "@PROJECT_VERSION@" "${VERSION}" text "${text}")
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
set(crlf "${OUTPUT}.crlf")
file(WRITE "${crlf}" "${text}")

execute_process(
  COMMAND "${ICONV_PROGRAM}" -f UTF-8 -t CP932 "${crlf}"
  OUTPUT_FILE "${OUTPUT}.tmp"
  RESULT_VARIABLE result)
file(REMOVE "${crlf}")
if(NOT result EQUAL 0)
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "iconv could not convert ${INPUT} to code page 932")
endif()
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
