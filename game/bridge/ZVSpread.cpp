// The promotion facade.
#include "bridge/ZVSpread.h"

#include "bridge/HostBridge.h"

// Like showMoreApp(), a plain forward by method name without a result.
void ZVSpread::loadChartBoost()
{
    HostBridge::callStaticVoid("loadChartBoost");
}

void ZVSpread::showMoreApp()
{
    HostBridge::callStaticVoid("showMoreApp");
}
