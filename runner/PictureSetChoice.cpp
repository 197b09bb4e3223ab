/*
 * Picks a picture set by density and hands it to the engine's texture cache. Control starts in
 * apply(), which passes the file search paths through available() to choose(), and choose() falls
 * back on fitting() when the environment pins nothing usable. The selection steps keep no state of
 * their own; what apply() compares with and changes is the density held by the shared texture
 * cache.
 */
#include "runner/PictureSetChoice.h"

#include "design/Design.h"
#include "engine/render/TextureCache.h"
#include "engine/services/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace runner {

namespace {

// A density asked for by the environment, or 0.
double pinnedDensity()
{
    const char* value = std::getenv("DRESSUP_PICTURE_DENSITY");
    if (!value || !*value)
        return 0;
    char* end = nullptr;
    // The whole value must be a number: "2" gives 2, while "2x" or "x" leaves `end` on a letter
    // and gives 0, which choose() takes as no pin.
    const double density = std::strtod(value, &end);
    return *end == 0 ? density : 0;
}

} // namespace

std::vector<PictureSet> PictureSetChoice::available(const std::vector<std::string>& searchFolders)
{
    std::vector<PictureSet> sets;
    for (const PictureSet& set : kPictureSets) {
        const bool present = *set.folder == 0 || std::any_of(searchFolders.begin(), searchFolders.end(),
                                                            [&](const std::string& folder) {
                                                                std::error_code ec;
                                                                return std::filesystem::is_directory(
                                                                    folder + set.folder, ec);
                                                            });
        if (present)
            sets.push_back(set);
    }
    return sets;
}

PictureSet PictureSetChoice::fitting(int width, int height, const std::vector<PictureSet>& sets)
{
    const double scale = std::min(width / double(kDesignWidth), height / double(kDesignHeight));
    // A hair of slack: 1080 / 320 is 3.375 exactly, but a width's quotient may not be.
    for (const PictureSet& set : sets) {
        // At 1000 x 640 the scale is min(2.083, 2) = 2, so among 1, 2 and 3.375 the 2x set is the
        // first to reach it.
        if (set.density >= scale - 1e-6)
            return set;
    }
    return sets.back();
}

PictureSet PictureSetChoice::choose(int width, int height, const std::vector<PictureSet>& sets)
{
    const double pinned = pinnedDensity();
    for (const PictureSet& set : sets) {
        if (pinned > 0 && set.density == pinned)
            return set;
    }
    return fitting(width, height, sets);
}

bool PictureSetChoice::apply(int width, int height)
{
    engine::TextureCache& cache = *engine::TextureCache::shared();
    const PictureSet set = choose(width, height, available(engine::FileUtils::shared()->getSearchPaths()));
    if (set.density <= cache.pictureDensity())
        return false;
    // The new folder and density go in before the reload, which would otherwise read the old set
    // again.
    cache.setPictureSet(set.folder, static_cast<float>(set.density));
    cache.reloadAllTextures();
    return true;
}

} // namespace runner
