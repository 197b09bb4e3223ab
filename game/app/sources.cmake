# Start-up entry, application delegate, scene base, play record.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/app/StartupEntry.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/AppDelegate.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/QKKeyPadScence.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/MaterialObj.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/PictureCount.cpp
)
