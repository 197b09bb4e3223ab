// Files: the writable directory, the asset search folders, atomic writes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* shared();

    // The folder for settings and saved pictures; always ends with '/'.
    // By default SDL_GetPrefPath's folder, made on first use.
    std::string getWritablePath();
    void setWritablePath(const std::string& path);

    // Folders searched, in order, for assets given by a relative name.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    // The full path of `file`: itself when absolute, else the first search
    // folder holding it; "" when none does.
    std::string fullPathForFilename(const std::string& file) const;
    bool isFileExist(const std::string& path) const;

    std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) const;
    // Writes `bytes` to `path` atomically: a temporary file in the same
    // folder, written, fsync'ed, renamed over the target, the folder
    // fsync'ed. A failed write leaves any earlier file whole and removes the
    // temporary. Every written file is reported to the write observer.
    bool writeFileAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t size);

    using WriteObserver = std::function<void(const std::string& path)>;
    void setWriteObserver(WriteObserver observer) { m_writeObserver = std::move(observer); }

private:
    std::string m_writablePath;
    std::vector<std::string> m_searchPaths;
    WriteObserver m_writeObserver;
};

} // namespace engine
