// The library's JNI entry points: loading, and the host's saved-picture report.
#include "bridge/JniEntry.h"

#include "bridge/HostBridge.h"
#include "bridge/ZVSharers.h"
#include "engine/services/Jni.h"

#include <jni.h>

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved)
{
    engine::JniHelper::setJavaVM(vm);
    // FindClass here sees the loader of the class that loaded the library:
    // keep it, so that host classes are found from any thread later.
    if (JNIEnv* env = engine::JniHelper::getEnv()) HostBridge::captureClassLoader(env);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved)
{
    if (JNIEnv* env = engine::JniHelper::getEnv()) HostBridge::releaseClassLoader(env);
    engine::JniHelper::setJavaVM(nullptr);
}

JNIEXPORT void JNICALL Java_com_lanx_morva_template_PubShareService_pictureDidSave(JNIEnv* env, jclass cls,
                                                                                  jint result)
{
    ZVSharers::pictureDidSave(result);
}

} // extern "C"
