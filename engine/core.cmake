# Scene graph, actions, director, input, texture cache, files, log.
list(APPEND ENGINE_SOURCES
  Object.cpp Geometry.cpp Context.cpp
  Node.cpp NodeTransform.cpp NodeActions.cpp Scene.cpp Layer.cpp
  Touch.cpp TouchDispatcher.cpp KeypadDispatcher.cpp
  MenuItem.cpp Menu.cpp
  Action.cpp Animation.cpp
  Director.cpp Transition.cpp View.cpp Application.cpp
  TextureCache.cpp FileUtils.cpp
  Log.cpp NotificationCenter.cpp
)
