# The result scenes.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/display/DisplayScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/display/Cat_DisplayScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/display/Dog_DisplayScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/display/Bear_DisplayScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/display/Rabbit_DisplayScene.cpp
)
