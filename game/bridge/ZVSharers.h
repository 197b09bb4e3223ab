// The host's album and e-mail services, and its saved-picture report.
#pragma once

#include <cstddef>
#include <string>

class ZVSharers {
public:
    static void saveToAlbumWithFile(const std::string& path);
    static void shareByEmailWithFile(const std::string& path);
    static void showPickPhotoWindow();
    static void shareToTwitterWithFile(const std::string& path) {}
    static void shareToFaceBookWithFile(const std::string& path) {}
    static void photoIsPickedWithPath(const std::string& path) {}
    static void photoIsPickedWithData(const void* data, std::size_t size) {}
    static bool canShare() { return true; }
    // The host saved a picture: a non-zero result counts it in "PICTURE".
    static void pictureDidSave(int result);
    // The host's exit question (back key).
    static void showExitConfirmDlg();
};
