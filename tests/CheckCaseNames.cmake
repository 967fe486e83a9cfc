# Every case of every test program is reported under a readable name: a parameterised case
# whose parameter cannot be printed shows up in the test list (and in every failure report) as
# "GetParam() = 112-byte object <B5-24 ...>", which tells nobody which case failed.
#
# Expects -D PROGRAMS (the test programs, separated by "|").
string(REPLACE "|" ";" programs "${PROGRAMS}")
set(unreadable "")
foreach(program ${programs})
  execute_process(COMMAND ${program} --gtest_list_tests
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${rc}):\n${err}")
  endif()
  string(REGEX MATCHALL "[^\n]*-byte object <[^\n]*" found "${out}")
  foreach(line ${found})
    string(APPEND unreadable "${program}: ${line}\n")
  endforeach()
endforeach()
if(unreadable)
  message(FATAL_ERROR "cases reported by the bytes of their parameter:\n${unreadable}")
endif()
list(LENGTH programs count)
message(STATUS "${count} test programs, every case under a readable name")
