/*
 * Fits a window into the allowed shapes by cutting its longer-than-allowed side: 1000 x 1000
 * becomes 1000 x 800, and 3000 x 1000 becomes 2400 x 1000.
 */
#include "runner/GameShape.h"

#include <algorithm>
#include <cmath>

namespace runner {

GameShape::Size GameShape::fit(int width, int height)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    const double shape = static_cast<double>(width) / height;
    if (shape < kNarrowest)
        height = static_cast<int>(std::lround(width / kNarrowest));
    else if (shape > kWidest)
        width = static_cast<int>(std::lround(height * kWidest));
    return Size{std::max(width, 1), std::max(height, 1)};
}

} // namespace runner
