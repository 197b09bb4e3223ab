# Background layer, screen fit, screenshots and sharing, the pop layer.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/uikit/QKBgLayer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/uikit/QKUtilities.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/uikit/PictureThumbnail.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/uikit/QKPopLayer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/uikit/SceneComposer.cpp
)
