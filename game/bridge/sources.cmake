# The bridge to the host: over JNI to the Java host, or, in the browser
# build, to the page's JavaScript host (HostBridgeJs.cpp, same calls); and
# the count of saved pictures that the host's report adds to.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/bridge/PictureCount.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bridge/ZVAD.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bridge/ZVSpread.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bridge/ZVSharers.cpp
)
if(EMSCRIPTEN)
  list(APPEND GAME_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bridge/HostBridgeJs.cpp)
else()
  list(APPEND GAME_SOURCES
    ${CMAKE_CURRENT_SOURCE_DIR}/bridge/HostBridge.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/bridge/JavaText.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/bridge/JniEntry.cpp)
endif()
