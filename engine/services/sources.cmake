# Services: files, settings, audio, the log, notifications, the Java VM, the engine's start and end.
list(APPEND ENGINE_SOURCES
  services/Audio.cpp
  services/FileUtils.cpp
  services/Jni.cpp
  services/Log.cpp
  services/NotificationCenter.cpp
  services/Settings.cpp
)
