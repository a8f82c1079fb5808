# cmake -DLIBRARY=libsonorix.so -P CheckExports.cmake
# Fails unless the library's defined dynamic symbols are exactly the ten exports.
find_program(NM_PROGRAM nm REQUIRED)
execute_process(COMMAND ${NM_PROGRAM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(found)
foreach(line ${lines})
    string(REGEX REPLACE "^.* " "" name "${line}")
    list(APPEND found ${name})
endforeach()
list(SORT found)
set(expected CtrlSong InitDirectSound InitSoundStruct LoadDMusicFile LoadDirectSound
             LoadDirectSoundStream PlayDirectSound PlayDirectSoundStream ReleaseDirectSound
             StopDirectSoundStream)
list(SORT expected)
if(NOT found STREQUAL expected)
    message(FATAL_ERROR "libsonorix exports\n  ${found}\nbut should export exactly\n  ${expected}")
endif()
message(STATUS "libsonorix exports exactly the ten names")
