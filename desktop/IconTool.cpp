// dressup_icon ARTWORK OUT.png SIZE: writes the game's icon at one size, for
// the desktop menu's icon theme (the window sets its own at run time).
#include "desktop/WindowIcon.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: dressup_icon ARTWORK OUT.png SIZE\n");
        return 2;
    }
    const int size = std::atoi(argv[3]);
    desktop::SurfacePtr icon = desktop::WindowIcon::fromArtwork(argv[1], size);
    if (!icon || IMG_SavePNG(icon.get(), argv[2]) != 0) {
        std::fprintf(stderr, "dressup_icon: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}
