# The scene graph and its actions: nodes, scenes, layers, sprites, labels, menus, actions, transitions, the director.
list(APPEND ENGINE_SOURCES
  scene/Action.cpp
  scene/Animation.cpp
  scene/Director.cpp
  scene/Label.cpp
  scene/Layer.cpp
  scene/Menu.cpp
  scene/MenuItem.cpp
  scene/Node.cpp
  scene/TouchAreas.cpp
  scene/NodeActions.cpp
  scene/NodeTransform.cpp
  scene/Scene.cpp
  scene/Sprite.cpp
  scene/Transition.cpp
)
