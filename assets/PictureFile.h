// The generator's picture files: each painted surface stored in the smaller
// of two lossless forms, WebP or PNG, under the name the game asks for (the
// engine tells the two apart by their first bytes), and read back for the
// contact sheets.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// The effort of the WebP encoder (0 fastest to 9 smallest): 6 keeps the
// generator fast for a few per cent more bytes than 9 (bench/pictures.sh).
constexpr int kWebpEffort = 6;

// Writes the surface to `path` as lossless WebP, or as PNG where that is
// smaller. Either decodes to the very RGBA a PNG of cairo's own writer gives:
// colour unpremultiplied as cairo does it, and fully clear pixels 0,0,0,0
// (the WebP encoder is told to keep the colour of clear pixels as given).
// False, with a line on stderr, when a form cannot be encoded or written.
// PngOnly stores cairo's PNG alone: the baseline bench/pictures.sh measures.
enum class PictureForm { Smallest, PngOnly };
bool writePicture(cairo_surface_t* surface, const std::string& path, PictureForm form = PictureForm::Smallest);

// The surface's pixels as lossless WebP bytes (empty on failure), the form
// writePicture compares against PNG.
std::vector<std::uint8_t> encodeWebp(cairo_surface_t* surface, int effort = kWebpEffort);

// A picture file written by writePicture (either form) as a new ARGB32
// surface; an error surface (cairo_surface_status) when it cannot be read.
cairo_surface_t* readPicture(const std::string& path);

}  // namespace assetgen
