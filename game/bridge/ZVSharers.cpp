// The album, e-mail and exit-question facade, and the saved-picture report.
#include "bridge/ZVSharers.h"

#include "bridge/HostBridge.h"
#include "bridge/PictureCount.h"
#include "engine/services/Log.h"

// Gives no outcome to the caller; the host reports a saved picture separately, through
// pictureDidSave().
void ZVSharers::saveToAlbumWithFile(const std::string& path)
{
    HostBridge::callStaticVoidString("saveToAlbumWithFile", path);
}

void ZVSharers::shareByEmailWithFile(const std::string& path)
{
    HostBridge::callStaticVoidString("shareByEmailWithFile", path);
}

void ZVSharers::showPickPhotoWindow()
{
    HostBridge::callStaticVoid("showPickPhotoWindow");
}

void ZVSharers::showExitConfirmDlg()
{
    HostBridge::callStaticVoid("showExitConfirmDlg");
}

void ZVSharers::pictureDidSave(int result)
{
    // A failed save must not raise the count, which names the next picture file. The log line
    // below appears even when countSaved() stops at its largest count.
    if (result == 0) return;
    PictureCount::countSaved();
    engine::log(">>>>>>pictureDidSave");
}
