// Textures by file name.
#pragma once

#include "engine/render/Texture.h"

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Loads pictures by file name through the file utilities' search folders and
// keeps one texture per name. The cache owns one reference to each texture.
// A missing or unreadable picture gives a placeholder texture (a magenta
// checker) and one log line naming the file; it never fails or returns null.
//
// A picture set denser than one pixel a point may be chosen: a picture is
// then read from the set's folder of the search folders, at the set's
// density (the same size in points), and from the 1x picture where the set
// has none. Absolute paths (the writable folder's pictures) are read as given.
class TextureCache {
public:
    // The current context's (engine/core/Context.h).
    static TextureCache* shared();

    // The texture of `file`, loaded on first use.
    Texture* addImage(const std::string& file);
    // The texture of `file` when it can be loaded; null (nothing cached,
    // nothing logged or observed) when the picture is missing or cannot be decoded, for
    // callers that show nothing rather than a placeholder.
    Texture* addImageIfReadable(const std::string& file);
    // The cached texture of `file`, or null when it is not loaded.
    Texture* textureForKey(const std::string& file) const;
    // Frees every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    // Reads every texture's pixels again from its file (after the drawing
    // surface was re-created) and drops all device copies.
    void reloadAllTextures();
    // The same for one file, if it is cached (a picture written anew).
    void reloadTexture(const std::string& file);

    // Pictures are read from `folder` (relative to the search folders; ""
    // for the 1x pictures) at `density` pixels per point from now on;
    // textures already loaded keep their pixels until reloaded.
    void setPictureSet(const std::string& folder, float density);
    const std::string& pictureFolder() const { return m_setFolder; }
    float pictureDensity() const { return m_setDensity; }

    std::size_t count() const { return m_textures.size(); }
    std::vector<std::string> fileNames() const;

    // Observer of each load: file name and whether it was found.
    using LoadObserver = std::function<void(const std::string& file, bool found)>;
    void setLoadObserver(LoadObserver observer) { m_observer = std::move(observer); }

private:
    void reload(const std::string& name, Texture& texture);
    // The texture of `file` read from the chosen set (or its 1x picture);
    // null when neither can be read.
    Texture* load(const std::string& file) const;
    std::map<std::string, Ref<Texture>> m_textures;
    // Missing pictures already logged: one line per file, however often asked.
    std::set<std::string> m_reportedMissing;
    LoadObserver m_observer;
    std::string m_setFolder;
    float m_setDensity = 1;
};

} // namespace engine
