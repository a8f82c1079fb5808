# Replays a tour recorded at build time. The replay must reach the recorded
# frames (the runner says when it does not), its log must equal the one
# written while recording, and the log's digest must be the kept one.
# QN_UPDATE_TOURS=1 writes the kept digest anew instead.
string(RANDOM LENGTH 12 unique)
set(work ${SCRATCH}/replay-${NAME}-${unique})
file(MAKE_DIRECTORY ${work})
# A failed check leaves the replay's log in ${work}.
execute_process(COMMAND ${RUNNER} --replay ${RECORDING} --log ${work}/replay.log
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the replay of ${NAME} failed (${result}): the game no longer plays as it was recorded")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${RECORDED_LOG} ${work}/replay.log
                RESULT_VARIABLE different)
if(different)
    message(FATAL_ERROR "the replay's log of ${NAME} differs from the log written while recording: "
                        "${RECORDED_LOG} and ${work}/replay.log")
endif()

file(SHA256 ${work}/replay.log digest)
file(STRINGS ${work}/replay.log lines)
list(LENGTH lines count)
file(STRINGS ${work}/replay.log frame_lines REGEX "^[0-9]")
list(GET frame_lines -1 last)
set(expected "lines logged: ${count}\nlast frame: ${last}\nsha256 of the frame log: ${digest}\n")
file(REMOVE_RECURSE ${work})
if("$ENV{QN_UPDATE_TOURS}" STREQUAL "1")
    file(WRITE ${EXPECTED} "${expected}")
    message(STATUS "kept the new digest of ${NAME} in ${EXPECTED}")
    return()
endif()
if(NOT EXISTS ${EXPECTED})
    message(FATAL_ERROR "${EXPECTED} is missing; make it with QN_UPDATE_TOURS=1")
endif()
file(READ ${EXPECTED} kept)
if(NOT kept STREQUAL expected)
    message(FATAL_ERROR "the tour ${NAME} plays differently than it did:\n"
                        "kept:\n${kept}\nnow:\n${expected}"
                        "If the change of play is meant: QN_UPDATE_TOURS=1 ctest --test-dir build -R TourReplay")
endif()
message(STATUS "${NAME}: ${count} lines, as kept")
