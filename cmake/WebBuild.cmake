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

set_target_properties(QuarnetDemo PROPERTIES SUFFIX ".js")
# ASYNCIFY: the game's loop sleeps, and each sleep hands the page back to the
# browser (see HACKING.md). The page says the game has ended when main returns.
target_link_options(QuarnetDemo PRIVATE
    -sASYNCIFY -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -sENVIRONMENT=web -sEXIT_RUNTIME=1
    "SHELL:--preload-file ${QN_WEB_CONTENT_DIR}/data@/data"
    "SHELL:--preload-file ${QN_WEB_CONTENT_DIR}/demolevel.qnl@/demolevel.qnl")
set_property(TARGET QuarnetDemo APPEND PROPERTY LINK_DEPENDS ${QN_WEB_CONTENT_DIR}/demolevel.qnl)

foreach(page_file index.html page.js)
    configure_file(${CMAKE_SOURCE_DIR}/web/${page_file} ${CMAKE_BINARY_DIR}/${page_file} COPYONLY)
endforeach()
