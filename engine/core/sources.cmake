# Objects and references, geometry, the context that holds a run's state,
# the engine's end: what every other folder builds on.
list(APPEND ENGINE_SOURCES
  core/Application.cpp
  core/Context.cpp
  core/Engine.cpp
  core/Geometry.cpp
  core/Object.cpp
)
