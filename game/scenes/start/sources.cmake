# The title scene.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/start/StartScene.cpp
)
