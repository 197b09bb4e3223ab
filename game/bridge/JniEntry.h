// The library's JNI entry points (exported by name; the host binds to them).
#pragma once

#include <jni.h>

extern "C" {
// Keeps the VM for the host bridge and the host's class loader; JNI 1.4.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);
// Forgets the VM and the class loader when the library is unloaded.
JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* reserved);
// PubShareService.pictureDidSave(int): the host saved a picture (non-zero) or not.
JNIEXPORT void JNICALL Java_com_lanx_morva_template_PubShareService_pictureDidSave(JNIEnv* env, jclass cls,
                                                                                  jint result);
}
