// The banner facade.
#include "bridge/ZVAD.h"

#include "bridge/HostBridge.h"

// Forwarded by method name to the bridge's default host class; no result comes back.
void ZVAD::loadAD()
{
    HostBridge::callStaticVoid("loadAD");
}

void ZVAD::showAD(bool show)
{
    HostBridge::callStaticVoidBool("showAD", show);
}

void ZVAD::removeAD()
{
    HostBridge::callStaticVoid("removeAD");
}
