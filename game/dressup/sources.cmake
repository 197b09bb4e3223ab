# The item pop-up, part records, the dress-up scene base and its part helpers.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/dressup/PopupSprite.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dressup/DressUpScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dressup/PartSprite.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/dressup/CatMouth.cpp
)
