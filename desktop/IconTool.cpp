// The game's icons, made from its title artwork:
//   dressup_icon ARTWORK OUT.png SIZE
//       the logo in a transparent square, for the desktop menu's icon theme
//       (the window sets its own at run time);
//   dressup_icon ARTWORK OUT.png SIZE --on BACKGROUND [FRACTION]
//       an opaque square in BACKGROUND's top-left colour with the logo in
//       its middle FRACTION (default 0.7): a home screen's icon, maskable;
//   dressup_icon --colour BACKGROUND
//       prints that colour as #rrggbb.
#include "desktop/WindowIcon.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: dressup_icon ARTWORK OUT.png SIZE [--on BACKGROUND [FRACTION]]\n"
                         "       dressup_icon --colour BACKGROUND\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--colour") == 0) {
        const std::string colour = desktop::WindowIcon::colourOf(argv[2]);
        if (colour.empty()) {
            std::fprintf(stderr, "dressup_icon: %s\n", SDL_GetError());
            return 1;
        }
        std::printf("%s\n", colour.c_str());
        return 0;
    }
    const bool opaque = argc >= 6 && std::strcmp(argv[4], "--on") == 0;
    if (argc != 4 && !(opaque && argc <= 7))
        return usage();
    const int size = std::atoi(argv[3]);
    const double fraction = argc == 7 ? std::atof(argv[6]) : 0.7;
    if (size < 1 || fraction <= 0 || fraction > 1)
        return usage();
    desktop::SurfacePtr icon = opaque ? desktop::WindowIcon::onBackground(argv[1], argv[5], size, fraction)
                                      : desktop::WindowIcon::fromArtwork(argv[1], size);
    if (!icon || IMG_SavePNG(icon.get(), argv[2]) != 0) {
        std::fprintf(stderr, "dressup_icon: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}
