# The bridge to the Java host.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/bridge/HostBridge.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bridge/JavaText.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bridge/ZVAD.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bridge/ZVSpread.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bridge/ZVSharers.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/bridge/JniEntry.cpp
)
