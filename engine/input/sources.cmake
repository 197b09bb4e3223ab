# Input: touches and their dispatch, device keys.
list(APPEND ENGINE_SOURCES
  input/FocusRing.cpp
  input/KeypadDispatcher.cpp
  input/Touch.cpp
  input/TouchDispatcher.cpp
)
