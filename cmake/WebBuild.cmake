# The game as a web page: the same game and platform core on the browser host,
# linked into one WebAssembly module, with the generated content preloaded
# into the in-memory file system. Configured with emcmake (scripts/web.sh).
if(NOT EXISTS "${QN_WEB_CONTENT_DIR}/demolevel.qnl" OR NOT IS_DIRECTORY "${QN_WEB_CONTENT_DIR}/data")
    message(FATAL_ERROR "QN_WEB_CONTENT_DIR must name a native build folder with data/ and demolevel.qnl "
                        "(build the native game first)")
endif()
find_path(QN_STB_INCLUDE_DIR stb_image.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)

add_subdirectory(platform)
# No installation in the browser: files are read where they were preloaded.
target_compile_definitions(platform PRIVATE QN_INSTALLED_DATA_DIR="/" QN_DATA_DIR_FROM_PROGRAM=".")
add_subdirectory(sonorix)

set(QN_GAME_FOLDERS shell graphics input game objects effects)
set(QN_GAME_SOURCES)
foreach(folder ${QN_GAME_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND QN_GAME_SOURCES ${folder_sources})
endforeach()
list(REMOVE_ITEM QN_GAME_SOURCES ${CMAKE_SOURCE_DIR}/shell/main.cpp)
add_library(quarnet STATIC ${QN_GAME_SOURCES})
target_include_directories(quarnet PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(quarnet PUBLIC platform sonorix)

add_executable(QuarnetDemo shell/main.cpp)
target_link_libraries(QuarnetDemo PRIVATE quarnet)
set_target_properties(QuarnetDemo PROPERTIES SUFFIX ".js")
# ASYNCIFY: the game's loop sleeps, and each sleep hands the page back to the
# browser (see HACKING.md).
target_link_options(QuarnetDemo PRIVATE
    -sASYNCIFY -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sFORCE_FILESYSTEM=1
    -sENVIRONMENT=web -sEXIT_RUNTIME=1
    "SHELL:--preload-file ${QN_WEB_CONTENT_DIR}/data@/data"
    "SHELL:--preload-file ${QN_WEB_CONTENT_DIR}/demolevel.qnl@/demolevel.qnl")
set_property(TARGET QuarnetDemo APPEND PROPERTY LINK_DEPENDS ${QN_WEB_CONTENT_DIR}/demolevel.qnl)

foreach(page_file index.html page.js)
    configure_file(${CMAKE_SOURCE_DIR}/web/${page_file} ${CMAKE_BINARY_DIR}/${page_file} COPYONLY)
endforeach()
