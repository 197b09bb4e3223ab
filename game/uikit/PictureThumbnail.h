// The small copy of a saved picture that the start scene's gallery shows.
#pragma once

#include <string>

namespace engine {
class Image;
}

// Beside each saved picture "<k>.png" lies "<k>.thumb.png": the picture a
// quarter of its size each way, which is the size the gallery shows it at
// in the window it was saved in, and no larger than 480 x 320 pixels, so
// that a title after pictures saved at 3840x2160 decodes no more than one
// after pictures saved at 1920x1080 (a window up to 1920 pixels wide shows
// its thumbnails pixel for pixel; a larger one scales them up). It is written when the picture is saved and made again from the
// picture when it is missing, unreadable or older than the picture. A
// thumbnail is never a picture of its own: its name is no "<k>.png", so it
// is neither counted nor shown as a gallery entry. Engine thread only.
class PictureThumbnail {
public:
    // The least times smaller each way a thumbnail is than its picture.
    static constexpr int kReduction = 4;
    // The largest thumbnail, in pixels.
    static constexpr int kMaxWidth = 480;
    static constexpr int kMaxHeight = 320;

    // How many times smaller each way the thumbnail of a w x h picture is.
    static int reductionFor(int w, int h);

    // The thumbnail's path for the picture at `picture` ("<k>.png" gives "<k>.thumb.png").
    static std::string pathFor(const std::string& picture);
    // True for a thumbnail's file name ("<k>.thumb.png", k decimal).
    static bool isThumbnailName(const std::string& name);
    // Writes the thumbnail of `image`, just saved as `picture`, atomically.
    // False when it cannot be written (logged by the engine).
    static bool write(const engine::Image& image, const std::string& picture);
    // The file the gallery shows for `picture`: its thumbnail, made anew when
    // needed; the picture itself when no thumbnail can be written beside it;
    // "" when the picture is missing or not a whole PNG.
    static std::string forGallery(const std::string& picture);
};
