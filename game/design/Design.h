// The design space every scene is laid out in, and the one persistent key.
//
// Every position in the scenes is a design point: a fraction of the 480 x 320
// design size, multiplied in double precision and stored as a 32-bit float.
// Plain numbers only: the engine's geometry types for these live in
// dressup/DesignSpace.h, so that the artwork generator can read this folder.
#pragma once

// The design size in points (landscape); every scene's layout and corner
// fitting uses it.
inline constexpr float kDesignWidth = 480;
inline constexpr float kDesignHeight = 320;

// The settings key of the number of pictures the host has reported saved.
inline constexpr const char* kPictureKey = "PICTURE";

// `length` x `factor`, multiplied in double precision, kept as a float.
constexpr float designLength(float length, double factor)
{
    return static_cast<float>(static_cast<double>(length) * factor);
}
