// Files: the writable directory, the asset search folders, atomic writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileUtils {
public:
    // The current context's (engine/core/Context.h).
    static FileUtils* shared();

    // The folder for settings and saved pictures; always ends with '/'.
    // By default SDL_GetPrefPath's folder, made on first use. Taking a
    // folder into use (the default one, or one set here) clears it of the
    // temporaries of atomic writes that were killed half-way.
    std::string getWritablePath();
    void setWritablePath(const std::string& path);

    // Folders searched, in order, for assets given by a relative name.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }
    // The language of the pictures that carry words, as "de": a relative
    // name is looked up in each search folder's "lang/<code>/" before the
    // folder itself, so a language's pictures keep the common names. ""
    // (the default) looks in the common folders only.
    void setLanguage(const std::string& code);
    const std::string& language() const { return m_language; }
    // The full path of `file`: itself when absolute, else the first search
    // folder holding it (its language folder first); "" when none does.
    std::string fullPathForFilename(const std::string& file) const;
    bool isFileExist(const std::string& path) const;

    // The bytes of `path` (a relative path not found as given is looked up
    // in the search folders); nothing unless it is a regular file.
    std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) const;

    // Opens `path` for reading only when it is a regular file, without ever
    // blocking: a named pipe, a device, a socket or a folder put where a
    // file is expected gives -1 at once (errno EINVAL for what is not a
    // regular file). The descriptor is blocking again and close-on-exec; the
    // caller closes it.
    static int openRegularFile(const std::string& path);
    // The whole of the regular file at `path` as given (no search folders);
    // nothing when it is not one, cannot be read, or holds more than `limit` bytes.
    static std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& path,
                                                                    std::size_t limit = SIZE_MAX);
    // Writes `bytes` to `path` atomically: a temporary file in the same
    // folder ("<name>.tmp-XXXXXX", locked while it is written), written,
    // fsync'ed, renamed over the target, the folder fsync'ed. A failed write
    // leaves any earlier file whole and removes the temporary. Every written
    // file is reported to the write observer. The folder is cleared of
    // leftover temporaries once per process, before its first write, so a
    // write costs the same however many files the folder holds.
    bool writeFileAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t size);
    // Removes from `folder` the temporaries of atomic writes that were
    // killed half-way: files named "<name>.tmp-XXXXXX" that no live writer
    // holds locked. Returns how many were removed. The same listing notes
    // the folder's numbered files (highestNumberedFile).
    int removeLeftoverTemporaries(const std::string& folder);

    // The highest k among the writable folder's files named "<k><suffix>"
    // (k decimal without leading zeros, fitting an int), or -1 for none.
    // Answered from the one listing made when the folder was taken into use
    // (the one that clears it of leftovers), kept up to date by this
    // process's atomic writes into it: asking lists nothing, however many
    // files the folder holds. Files put there by others since are not seen.
    int highestNumberedFile(std::string_view suffix);

    // Whether atomic writes wait for the disk (fsync of the file and of its
    // folder), so a written file survives a power cut. On unless the
    // environment says DRESSUP_SYNC_WRITES=0, as the tests do that write
    // many throw-away files; a write stays atomic either way (rename).
    void setSyncsWrites(bool sync) { m_syncsWrites = sync; }
    bool syncsWrites() const { return m_syncsWrites; }

    // Room kept for the longest name written under the writable folder: the
    // temporaries of atomic writes ("preferences.txt.tmp-XXXXXX", a picture
    // "<n>.png.tmp-XXXXXX" with n up to ten digits) and the host's e-mail
    // drafts and their temporaries in "outbox/", with room to spare.
    static constexpr std::size_t kLongestOwnName = 64;
    // True when every file the game writes under `folder` has a path the
    // system takes (shorter than PATH_MAX); else false, with one line for
    // the player in `why` naming the limit.
    static bool takesLongestOwnName(const std::string& folder, std::string& why);

    using WriteObserver = std::function<void(const std::string& path)>;
    void setWriteObserver(WriteObserver observer) { m_writeObserver = std::move(observer); }

private:
    // Clears `folder` of leftovers the first time it is used in this process.
    void cleanOnce(const std::string& folder);
    // Per suffix, the highest number before it.
    using NumberedFiles = std::map<std::string, int, std::less<>>;
    // Notes a file `name` in a folder's numbered files.
    static void noteNumbered(NumberedFiles& numbered, std::string_view name);
    std::set<std::string> m_cleanedFolders;
    std::map<std::string, NumberedFiles> m_numbered; // per folder listed
    std::string m_writablePath;
    std::vector<std::string> m_searchPaths;
    std::string m_languageFolder; // "lang/<code>/", or "" for none
    std::string m_language;
    WriteObserver m_writeObserver;
    bool m_syncsWrites = syncsWritesByDefault();

    static bool syncsWritesByDefault();
};

} // namespace engine
