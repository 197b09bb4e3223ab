# The top of the game: the start-up entry and the application delegate,
# which launches the start scene.
list(APPEND GAME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/StartupEntry.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/shell/AppDelegate.cpp
)
# What the runners may read of the game (their dump and trace).
list(APPEND GAME_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell/DressUpInspector.cpp)
