# Runs the simulation runner twice with one script; every output must be the same.
foreach(run a b)
    file(REMOVE_RECURSE ${OUT}/${run})
    file(MAKE_DIRECTORY ${OUT}/${run})
    execute_process(COMMAND ${RUNNER} --script ${SCRIPT} --screenshots 100,350,650
                            --shots-dir ${OUT}/${run} --audio ${OUT}/${run}/audio.wav
                            --log ${OUT}/${run}/frames.log
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "simrunner failed: ${result}")
    endif()
endforeach()
foreach(file frame00100.bmp frame00350.bmp frame00650.bmp audio.wav frames.log)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/a/${file} ${OUT}/b/${file}
                    RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${file} differs between two runs of the same script")
    endif()
endforeach()
file(SIZE ${OUT}/a/audio.wav audio_bytes)
if(audio_bytes LESS 1000000)
    message(FATAL_ERROR "the runner's audio is too short: ${audio_bytes} bytes")
endif()
message(STATUS "two runs gave identical screenshots, audio and log")
