# Runs one fuzz target for a bounded time on a fresh copy of its seed corpus, so that the
# sources stay as they are and each run starts from the same seeds. Prints the run's final
# figures (inputs run, coverage, features) and, on a finding, where its input was kept.
# Arguments: FUZZER (program), SEEDS (seed folder), WORK (scratch folder), SECONDS.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/corpus ${WORK}/findings)
file(GLOB seeds ${SEEDS}/*)
if(seeds)
  file(COPY ${seeds} DESTINATION ${WORK}/corpus)
endif()

# The drawing state grows its lists a thousand entries at a time, so every input allocates and
# frees large blocks; a small quarantine lets the sanitizer reuse them instead of mapping fresh
# pages for each input, which doubles the inputs run in the same time.
set(ENV{ASAN_OPTIONS} "$ENV{ASAN_OPTIONS}:quarantine_size_mb=16")
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -rss_limit_mb=2048 -timeout=10
          -max_len=65536 -print_final_stats=1 -artifact_prefix=${WORK}/findings/
          ${WORK}/corpus
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
file(WRITE ${WORK}/fuzz.log "${output}")

get_filename_component(name ${FUZZER} NAME)
string(REGEX MATCHALL "#[0-9]+[ \t]+DONE[^\n]*" done "${output}")
string(REGEX MATCHALL "stat::[a-z_]+:[ \t]*[0-9]+" stats "${output}")
foreach(line IN LISTS done stats)
  message("${name}: ${line}")
endforeach()

if(NOT result EQUAL 0)
  file(GLOB findings ${WORK}/findings/*)
  string(LENGTH "${output}" length)
  set(tail_start 0)
  if(length GREATER 6000)
    math(EXPR tail_start "${length} - 6000")
  endif()
  string(SUBSTRING "${output}" ${tail_start} -1 tail)
  message("${tail}")
  message(FATAL_ERROR "${name} found a fault (exit ${result}); input kept in: ${findings}")
endif()
