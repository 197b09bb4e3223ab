// The native start-up entry the host's renderer calls with the surface size.
#pragma once

#include <jni.h>

extern "C" {
// Called each time the host creates its drawing surface. The first call
// sets the frame size, creates the application delegate and launches; later
// calls only reload the drawing resources and post "event_come_to_foreground".
JNIEXPORT void JNICALL Java_org_scenegraph_engine_EngineRenderer_nativeInit(JNIEnv* env, jobject thiz, jint w, jint h);
}

namespace game {
// The same start-up, callable without JNI (the desktop runner and tests).
void startup(int width, int height);
}
