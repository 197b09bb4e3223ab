// What a child sees of a save: a camera's flash and the picture flying off.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace desktop {

// The picture just saved, read back from its file, shown over the whole
// game and shrinking into a small frame at `corner` while a white flash
// fades over the game; it stays there until the notice beside it goes and
// fades out with it. Drawn by the window loop after the game's frame, in
// the game's pixels, outside the game's node tree: no picture, dump or
// tree ever holds it. Owns the picture's texture.
class SaveConfirmation {
public:
    static constexpr std::uint32_t kFlashMs = 300;
    static constexpr std::uint32_t kShrinkMs = 600;
    static constexpr std::uint32_t kShownMs = 2000;

    SaveConfirmation() = default;
    SaveConfirmation(const SaveConfirmation&) = delete;
    SaveConfirmation& operator=(const SaveConfirmation&) = delete;
    ~SaveConfirmation();

    // Starts from `nowMs` with the picture in `file`; false (nothing shown)
    // when it cannot be read.
    bool start(const std::string& file, std::uint32_t nowMs);
    bool isShown(std::uint32_t nowMs) const;
    // Draws the flash and the picture into a game picture of width x height
    // pixels; the picture ends in `corner`.
    void draw(SDL_Renderer* renderer, int width, int height, const SDL_Rect& corner, std::uint32_t nowMs);

    // The frame the picture ends in, the picture's shape, a fifth of the
    // window wide, standing on `notice` (above it, or below one at the top).
    static SDL_Rect cornerBeside(const SDL_Rect& notice, int width, int height);

private:
    void freePicture();

    SDL_Surface* m_pixels = nullptr; // until a renderer makes it a texture
    SDL_Texture* m_picture = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::uint32_t m_startedAt = 0;
    bool m_active = false;
};

} // namespace desktop
