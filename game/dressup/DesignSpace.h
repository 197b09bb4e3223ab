// The design space in engine types: the design size and design points.
#pragma once

#include "design/AnimalDesign.h"
#include "design/Design.h"
#include "engine/core/Geometry.h"

// The design size in points (landscape); every scene's layout and corner
// fitting uses it.
inline constexpr engine::Size kDesignSize{kDesignWidth, kDesignHeight};

// The design point (fx x 480, fy x 320).
constexpr engine::Vec2 designPoint(double fx, double fy)
{
    return {designLength(kDesignSize.width, fx), designLength(kDesignSize.height, fy)};
}

// A design table's point in the design space.
constexpr engine::Vec2 designPoint(design::Point at)
{
    return designPoint(at.fx, at.fy);
}
