// Textures by file name.
#pragma once

#include "engine/render/Texture.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class PictureDecoder;

// Loads pictures by file name through the file utilities' search folders and
// keeps one texture per name. The cache owns one reference to each texture.
// A missing or unreadable picture gives a placeholder texture (a magenta
// checker) and one log line naming the file; it never fails or returns null.
//
// A picture set denser than one pixel a point may be chosen: a picture is
// then read from the set's folder of the search folders, at the set's
// density (the same size in points), and from the 1x picture where the set
// has none. Absolute paths (the writable folder's pictures) are read as given.
//
// Pictures a coming scene will load can be decoded ahead on worker threads
// (decodeAhead); a load takes such a picture's pixels, the same bytes a
// decode on the spot gives, and decodes on the spot whatever is not in.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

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

    // Decodes `files` (names as addImage takes them) ahead, off the drawing
    // thread, from the picture set chosen now; pictures decoded ahead for
    // an earlier call and not named again are dropped. Absolute paths, files
    // already loaded and files that cannot be found are left out. Without
    // worker threads (the page) nothing is decoded ahead.
    void decodeAhead(const std::vector<std::string>& files);
    // The decoder behind decodeAhead (tests and benchmarks wait on it).
    PictureDecoder& aheadDecoder() { return *m_ahead; }
    // Loads so far that took pixels decoded ahead, and that decoded a file
    // on the spot.
    std::size_t aheadHits() const { return m_aheadHits; }
    std::size_t spotDecodes() const { return m_spotDecodes; }

    std::size_t count() const { return m_textures.size(); }
    std::vector<std::string> fileNames() const;

    // Observer of each load: file name and whether it was found.
    using LoadObserver = std::function<void(const std::string& file, bool found)>;
    void setLoadObserver(LoadObserver observer) { m_observer = std::move(observer); }

private:
    void reload(const std::string& name, Texture& texture);
    // The texture of `file` read from the chosen set (or its 1x picture);
    // null when neither can be read.
    Texture* load(const std::string& file);
    // The texture of the picture at `fullPath`: its pixels decoded ahead
    // when they are in, else decoded now; null when it cannot be read.
    Texture* fromFile(const std::string& fullPath, const std::string& name, float density);
    // The file `file` is read from (the chosen set's, else its 1x one); ""
    // when neither is found.
    std::string sourceOf(const std::string& file) const;
    std::map<std::string, Ref<Texture>> m_textures;
    // Missing pictures already logged: one line per file, however often asked.
    std::set<std::string> m_reportedMissing;
    LoadObserver m_observer;
    std::string m_setFolder;
    float m_setDensity = 1;
    std::unique_ptr<PictureDecoder> m_ahead;
    std::size_t m_aheadHits = 0;
    std::size_t m_spotDecodes = 0;
};

} // namespace engine
