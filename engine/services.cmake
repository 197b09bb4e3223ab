# Settings, audio, the Java VM.
list(APPEND ENGINE_SOURCES
  Settings.cpp Audio.cpp Jni.cpp
)
