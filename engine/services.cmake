# Settings, audio, the Java VM, the end of a run.
list(APPEND ENGINE_SOURCES
  Settings.cpp Audio.cpp Jni.cpp Engine.cpp
)
