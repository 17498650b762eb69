# A whole opening in gourd-replay, run twice from one start time and once
# from another: the first two transcripts must be the same byte for byte,
# and the third must differ, which shows that the start time reaches the
# rolls (without that, two equal transcripts would prove little).
foreach(name REPLAY KEYS TIME OTHER_TIME OUT)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "${name} is not set")
  endif()
endforeach()

function(replay time file)
  execute_process(
    COMMAND "${REPLAY}" --keys "${KEYS}" --time "${time}" --tones --clears
    OUTPUT_FILE "${file}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gourd-replay --time ${time} ended with status ${status}")
  endif()
endfunction()

set(first "${OUT}/opening_first.jsonl")
set(second "${OUT}/opening_second.jsonl")
set(other "${OUT}/opening_other.jsonl")
replay("${TIME}" "${first}")
replay("${TIME}" "${second}")
replay("${OTHER_TIME}" "${other}")

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${first}" "${second}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "the same keys and start time gave different transcripts: ${first} ${second}")
endif()

file(READ "${first}" transcript)
foreach(part "it's true." "Randomly Generated Hitpoints/Superpowers" "Press Any Key To Continue")
  string(FIND "${transcript}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the opening never showed \"${part}\"")
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${first}" "${other}" RESULT_VARIABLE differ)
if(differ EQUAL 0)
  message(FATAL_ERROR "another start time gave the same transcript: the rolls ignore the clock")
endif()
