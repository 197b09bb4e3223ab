# The scene base and the play record: below every scene, above the bridge.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/app/QKKeyPadScence.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/app/MaterialObj.cpp
)
