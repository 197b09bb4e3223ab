// Synthesised sounds of the game, written as 16-bit PCM WAV, 44100 Hz, stereo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Interleaved stereo samples.
using Samples = std::vector<int16_t>;

// The short click of the main buttons (category, done, body type).
Samples mainButtonClick();
// The lighter, higher blip of the sub buttons (animal, item, page arrows).
Samples subButtonClick();
// A camera's shutter for a saved picture: a soft click, a short rustle and
// a second click, with a bright chime over them.
Samples shutterClick();
// A gentle music loop whose end joins its start.
Samples musicLoop();

// Writes the samples as a WAV file; false when the file cannot be written.
bool writeWav(const std::string& path, const Samples& samples);

}  // namespace assetgen
