# The dress-up scenes of each animal.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/decorate/Cat_DecorateScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/decorate/Cat_ChangeBackgroundScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/decorate/Dog_DecorateScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/decorate/Bear_DecorateScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/decorate/Rabbit_DecorateScene.cpp
)
