/*
 * Maps picture names to textures and fills the map on demand. A request looks in the map first;
 * then load tries the dense set's file before the 1x one, and fromFile takes pixels decoded ahead
 * or decodes on the spot. Decoding ahead and loading meet through the full path, so both must
 * resolve a name alike. Reloading changes a cached texture in place, which keeps pointers to it
 * valid.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Context.h"
#include "engine/render/PictureDecoder.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <SDL.h>

namespace engine {

// Constructor and destructor are defined in this file because the header only declares
// PictureDecoder, and unique_ptr needs the whole type to delete it.
TextureCache::TextureCache() : m_ahead(std::make_unique<PictureDecoder>()) {}

TextureCache::~TextureCache() = default;

TextureCache* TextureCache::shared()
{
    return &Context::current().textures();
}

Texture* TextureCache::addImage(const std::string& file)
{
    if (auto it = m_textures.find(file); it != m_textures.end()) return it->second.get();
    Texture* texture = load(file);
    const bool found = texture != nullptr;
    if (!found) {
        if (m_reportedMissing.insert(file).second)
            log("TextureCache: cannot load picture \"%s\", showing a placeholder", file.c_str());
        // The placeholder is cached under the name too, so later calls return it without trying to
        // load again.
        texture = Texture::createPlaceholder(file);
    }
    if (texture) m_textures.emplace(file, Ref<Texture>(texture));
    if (m_observer) m_observer(file, found);
    return texture;
}

Texture* TextureCache::addImageIfReadable(const std::string& file)
{
    if (auto it = m_textures.find(file); it != m_textures.end())
        return it->second->isPlaceholder() ? nullptr : it->second.get();
    Texture* texture = load(file);
    // A failure is not cached, so the next call tries the file again.
    if (!texture) return nullptr;
    m_textures.emplace(file, Ref<Texture>(texture));
    if (m_observer) m_observer(file, true);
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& file) const
{
    auto it = m_textures.find(file);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures()
{
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures()
{
    m_ahead->clear();
    m_textures.clear();
    // Forgotten too, so a picture still missing is logged once more.
    m_reportedMissing.clear();
}

void TextureCache::reloadAllTextures()
{
    // Loading does not touch m_textures, so the loop's iterators stay valid.
    for (auto& [name, texture] : m_textures) reload(name, *texture);
}

void TextureCache::reloadTexture(const std::string& file)
{
    if (auto it = m_textures.find(file); it != m_textures.end()) reload(file, *it->second);
}

void TextureCache::reload(const std::string& name, Texture& texture)
{
    // Comes first, so the copies go even when the file cannot be read; the old pixels then stay.
    texture.releaseDeviceCopies();
    if (texture.isPlaceholder()) return;
    Texture* fresh = load(name);
    if (!fresh || !fresh->surface()) return;
    // The fresh texture keeps its own pixels (it goes with the pool); the
    // cached one, which sprites hold, takes a copy.
    if (SDL_Surface* copy = SDL_DuplicateSurface(fresh->surface())) {
        texture.replaceSurface(copy);
        // The chosen set may have changed since the first load: 200 pixels show as 100 points at
        // density 2, but as 200 at density 1.
        texture.setDensity(fresh->density());
    }
}

void TextureCache::setPictureSet(const std::string& folder, float density)
{
    m_setFolder = folder;
    m_setDensity = folder.empty() ? 1 : density;
    // Pictures decoded ahead from the set in use are not asked for again.
    m_ahead->clear();
}

void TextureCache::decodeAhead(const std::vector<std::string>& files)
{
    // Without workers every picture is decoded where it is loaded: no lookups.
    if (!m_ahead->hasThreads()) return;
    // The set drops repeats, as two names may lead to one file; the vector keeps the order asked
    // for.
    std::set<std::string> paths;
    std::vector<std::string> order;
    for (const std::string& file : files) {
        if (file.empty() || file.front() == '/' || m_textures.count(file)) continue;
        const std::string path = sourceOf(file);
        if (!path.empty() && paths.insert(path).second) order.push_back(path);
    }
    m_ahead->keepOnly(paths);
    for (const std::string& path : order) m_ahead->add(path);
}

std::string TextureCache::sourceOf(const std::string& file) const
{
    const FileUtils& files = *FileUtils::shared();
    // The same tests as in load: a different path here would leave a picture decoded ahead unused.
    if (!m_setFolder.empty() && !file.empty() && file.front() != '/') {
        std::string dense = files.fullPathForFilename(m_setFolder + "/" + file);
        if (!dense.empty()) return dense;
    }
    return files.fullPathForFilename(file);
}

Texture* TextureCache::fromFile(const std::string& fullPath, const std::string& name, float density)
{
    if (fullPath.empty()) return nullptr;
    PictureDecoder::Picture picture;
    if (m_ahead->take(fullPath, picture)) {
        ++m_aheadHits;
        return Texture::adopt(picture, name, density);
    }
    ++m_spotDecodes;
    return Texture::createFromFile(fullPath, name, density);
}

Texture* TextureCache::load(const std::string& file)
{
    const FileUtils& files = *FileUtils::shared();
    if (!m_setFolder.empty() && !file.empty() && file.front() != '/') {
        const std::string dense = files.fullPathForFilename(m_setFolder + "/" + file);
        // A dense file that is missing or cannot be decoded falls through to the 1x picture. The
        // texture keeps the plain name, without the folder.
        if (Texture* texture = fromFile(dense, file, m_setDensity)) return texture;
    }
    return fromFile(files.fullPathForFilename(file), file, 1);
}

// Sorted by name, placeholders included.
std::vector<std::string> TextureCache::fileNames() const
{
    std::vector<std::string> names;
    names.reserve(m_textures.size());
    for (const auto& entry : m_textures) names.push_back(entry.first);
    return names;
}

} // namespace engine
