# The game as a web page (configured with emcmake, see scripts/web.sh): the
# game and platform core on the browser host, linked into one WebAssembly
# module, with a native build's generated content preloaded into the
# in-memory file system.
if(NOT EXISTS "${QN_WEB_CONTENT_DIR}/demolevel.qnl" OR NOT IS_DIRECTORY "${QN_WEB_CONTENT_DIR}/data")
    message(FATAL_ERROR "QN_WEB_CONTENT_DIR must name a native build folder with data/ and demolevel.qnl "
                        "(build the native game first)")
endif()

# No installation in the browser: files are read where they were preloaded.
target_compile_definitions(platform PRIVATE QN_INSTALLED_DATA_DIR="/" QN_DATA_DIR_FROM_PROGRAM=".")

# The sounds travel as Ogg Vorbis (the two music streams alone are 32 MB of
# PCM); the page decodes them back into the game's .qnw files before the game
# starts (web/page.js). The pictures and the level travel in the preloaded
# package, compressed.
find_program(QN_SOX sox REQUIRED)
file(GLOB qn_sounds CONFIGURE_DEPENDS ${QN_WEB_CONTENT_DIR}/data/*.qnw)
set(qn_packed_sounds)
set(qn_sound_names)
foreach(sound ${qn_sounds})
    get_filename_component(name ${sound} NAME_WE)
    set(packed ${CMAKE_BINARY_DIR}/sounds/${name}.ogg)
    add_custom_command(OUTPUT ${packed} COMMAND ${QN_SOX} -t wav ${sound} -C 4 ${packed}
                       DEPENDS ${sound} COMMENT "Packing ${name} for the web" VERBATIM)
    list(APPEND qn_packed_sounds ${packed})
    list(APPEND qn_sound_names "\"${name}\"")
endforeach()
list(JOIN qn_sound_names ", " qn_sound_list)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sounds)
file(WRITE ${CMAKE_BINARY_DIR}/sounds/sounds.json "[${qn_sound_list}]\n")
add_custom_target(web_sounds ALL DEPENDS ${qn_packed_sounds})

set_target_properties(QuarnetDemo PROPERTIES SUFFIX ".js")
# ASYNCIFY: the game's loop sleeps, and each sleep hands the page back to the
# browser (see HACKING.md). The page says the game has ended when main returns,
# and starts another instance of the module (MODULARIZE) to play again.
target_link_options(QuarnetDemo PRIVATE
    -sASYNCIFY -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -sENVIRONMENT=web -sEXIT_RUNTIME=1 -sLZ4=1 -sMODULARIZE=1 -sEXPORT_NAME=QuarnetDemo
    "-sASYNCIFY_IMPORTS=['YieldToBrowser']"
    "-sEXPORTED_RUNTIME_METHODS=['FS','ENV','addRunDependency','removeRunDependency']"
    "SHELL:--exclude-file *.qnw"
    "SHELL:--preload-file ${QN_WEB_CONTENT_DIR}/data@/data"
    "SHELL:--preload-file ${QN_WEB_CONTENT_DIR}/demolevel.qnl@/demolevel.qnl")
set_property(TARGET QuarnetDemo APPEND PROPERTY LINK_DEPENDS ${QN_WEB_CONTENT_DIR}/demolevel.qnl)

foreach(page_file index.html page.js)
    configure_file(${CMAKE_SOURCE_DIR}/web/${page_file} ${CMAKE_BINARY_DIR}/${page_file} COPYONLY)
endforeach()
