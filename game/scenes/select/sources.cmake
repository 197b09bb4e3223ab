# The body-type selection scenes.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/select/SelectScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/select/Cat_SelectCatScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/select/Dog_SelectDogScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/select/Bear_SelectBearScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scenes/select/Rabbit_SelectRabbitScene.cpp
)
