/*
 * Finds assets in the search folders, reads regular files whole, and writes files by filling a
 * temporary one and renaming it over the target. Taking a folder into use lists it once: that
 * single pass deletes abandoned temporaries and fills the folder's entry in m_numbered, which
 * later writes keep current and highestNumberedFile answers from. Both m_numbered and
 * m_cleanedFolders are keyed by what folderOf returns, so the writable path and a file in it must
 * lead to the same spelling of the folder.
 */
#include "engine/services/FileUtils.h"

#include "engine/core/Context.h"
#include "engine/services/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string withSeparator(std::string path)
{
    // An empty path stays empty rather than becoming "/": as a search folder it then means the
    // working folder, and as the writable path it means not chosen yet.
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size)
{
    // One write may take only part of the bytes, so the loop moves on by what was taken. On false,
    // errno still holds the reason, which writeFileAtomically reads.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename durable: the folder entry itself is flushed.
bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporarySuffix = 6; // mkstemp's XXXXXX

bool isTemporaryName(std::string_view name)
{
    const std::size_t tail = kTemporaryMark.size() + kTemporarySuffix;
    // "7.png.tmp-a1B2c3" has 16 characters and a tail of 5 + 6 = 11, so the mark is looked for at
    // position 5. A name that is nothing but mark and suffix does not count.
    return name.size() > tail && name.substr(name.size() - tail, kTemporaryMark.size()) == kTemporaryMark;
}

// Removes the temporary `name` in `dir` unless a live writer holds its lock
// (a writer's lock goes with its process, so a killed write's file is free).
bool removeIfAbandoned(int dir, const char* name)
{
    // A symbolic link is refused, and a named pipe cannot hold up the open.
    const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    bool removed = false;
    // The lock attempt fails at once while a writer holds the file, even a writer in this process,
    // since each open has its own flock lock.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        removed = ::unlinkat(dir, name, 0) == 0;
    ::close(fd);
    return removed;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    // "a/b.png" gives "a", "/b.png" gives "/" and "b.png" gives ".". A trailing slash is only cut
    // off: "/data/save/" gives "/data/save", the same key as for a file inside it.
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

} // namespace

bool FileUtils::syncsWritesByDefault()
{
    const char* sync = std::getenv("DRESSUP_SYNC_WRITES");
    return !(sync && std::string_view(sync) == "0");
}

FileUtils* FileUtils::shared()
{
    return &Context::current().files();
}

std::string FileUtils::getWritablePath()
{
    if (m_writablePath.empty()) {
        // SDL makes the folder when it does not exist yet.
        if (char* pref = SDL_GetPrefPath("dressup", "dressup")) {
            m_writablePath = withSeparator(pref);
            SDL_free(pref);
            cleanOnce(folderOf(m_writablePath));
        } else {
            log("FileUtils: no writable folder (%s); using the working folder", SDL_GetError());
            m_writablePath = "./";
        }
    }
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    m_writablePath = withSeparator(path);
    // With an empty path the next getWritablePath picks the default folder again.
    if (m_writablePath.empty()) return;
    // Taken into use (again): listed now, as it is.
    const std::string folder = folderOf(m_writablePath);
    // Marked as cleaned so that the first write does not list the folder a second time.
    m_cleanedFolders.insert(folder);
    removeLeftoverTemporaries(folder);
}

bool FileUtils::takesLongestOwnName(const std::string& folder, std::string& why)
{
#ifdef PATH_MAX
    constexpr std::size_t kPathMax = PATH_MAX;
#else
    constexpr std::size_t kPathMax = 4096;
#endif
    const std::size_t length = withSeparator(folder).size();
    // The limit counts the terminating null, hence the strict comparison. With 4096, a folder of
    // 4031 bytes passes (4031 + 64 = 4095) and one of 4032 does not; the message names the same
    // 4031.
    if (length + kLongestOwnName < kPathMax) return true;
    why = "the data folder's path is " + std::to_string(length) + " bytes long; the game's files in it need at most " +
          std::to_string(kPathMax - 1 - kLongestOwnName) + ", so nothing could be saved: choose a shorter one";
    return false;
}

void FileUtils::cleanOnce(const std::string& folder)
{
    if (m_cleanedFolders.insert(folder).second) removeLeftoverTemporaries(folder);
}

int FileUtils::removeLeftoverTemporaries(const std::string& folder)
{
    // The entry is rebuilt from nothing, so numbers of files deleted since the last listing are
    // forgotten. It stays empty when the folder cannot be opened.
    NumberedFiles& numbered = m_numbered[folder];
    numbered.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        // A temporary is never noted as a numbered file, even when a live writer keeps it from
        // being removed.
        if (!isTemporaryName(entry->d_name))
            noteNumbered(numbered, entry->d_name);
        else if (removeIfAbandoned(::dirfd(dir), entry->d_name))
            ++removed;
    }
    ::closedir(dir);
    if (removed) log("FileUtils: removed %d unfinished temporary files from %s", removed, folder.c_str());
    return removed;
}

void FileUtils::noteNumbered(NumberedFiles& numbered, std::string_view name)
{
    // For a name made only of digits the search finds nothing, and min turns that into the full
    // length, leaving an empty suffix.
    const std::size_t digits = std::min(name.find_first_not_of("0123456789"), name.size());
    if (digits == 0 || (digits > 1 && name.front() == '0')) return;
    int k = 0;
    // A number too large for an int is left out rather than clamped.
    if (std::from_chars(name.data(), name.data() + digits, k).ec != std::errc()) return;
    const std::string_view suffix = name.substr(digits);
    // "12.png" is noted as 12 under ".png"; a later "9.png" leaves the 12 standing.
    if (auto it = numbered.find(suffix); it != numbered.end())
        it->second = std::max(it->second, k);
    else
        numbered.emplace(std::string(suffix), k);
}

int FileUtils::highestNumberedFile(std::string_view suffix)
{
    // Asking for the writable path first matters: on first use it lists the default folder, which
    // fills the entry looked up here.
    const auto folder = m_numbered.find(folderOf(getWritablePath()));
    if (folder == m_numbered.end()) return -1;
    const auto it = folder->second.find(suffix);
    return it == folder->second.end() ? -1 : it->second;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    m_searchPaths.clear();
    for (const auto& path : paths) addSearchPath(path);
}

void FileUtils::addSearchPath(const std::string& path)
{
    m_searchPaths.push_back(withSeparator(path));
}

void FileUtils::setLanguage(const std::string& code)
{
    // A code is a plain name: nothing that could climb out of the folder.
    const bool plain = !code.empty() && code.find('/') == std::string::npos && code != "." && code != "..";
    m_language = plain ? code : std::string();
    m_languageFolder = plain ? "lang/" + code + "/" : std::string();
}

std::string FileUtils::fullPathForFilename(const std::string& file) const
{
    if (file.empty()) return {};
    // An absolute path is returned without checking that it exists.
    if (file.front() == '/') return file;
    // Folder order outranks language: with folders "a/" and "b/" and the language "de", the order
    // is a/lang/de/, a/, b/lang/de/, b/. A common picture in "a/" therefore wins over a translated
    // one in "b/".
    for (const auto& folder : m_searchPaths) {
        if (!m_languageFolder.empty()) {
            const std::string translated = folder + m_languageFolder + file;
            if (isFileExist(translated)) return translated;
        }
        const std::string candidate = folder + file;
        if (isFileExist(candidate)) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<std::uint8_t>> FileUtils::readFile(const std::string& path) const
{
    std::string resolved = path;
    // A relative path that exists from the working folder wins over the search folders.
    if (!path.empty() && path.front() != '/' && !isFileExist(path)) resolved = fullPathForFilename(path);
    if (resolved.empty()) return std::nullopt;
    return readRegularFile(resolved);
}

int FileUtils::openRegularFile(const std::string& path)
{
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for
    // a writer for good. Only a regular file is kept, and reads of it block
    // as usual.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat info {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || flags < 0 ||
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        // Set after the close, which could change errno itself.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

std::optional<std::vector<std::uint8_t>> FileUtils::readRegularFile(const std::string& path, std::size_t limit)
{
    // Plain POSIX reads: a folder or a device given as a file answers
    // nothing instead of throwing from a stream buffer.
    const int fd = openRegularFile(path);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || static_cast<std::uintmax_t>(info.st_size) > limit) {
        ::close(fd);
        return std::nullopt;
    }
    // The size is only a first guess; the read loop decides where the file ends.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (true) {
        // Checked again on each round, because the file can grow past the limit after its size was
        // taken.
        if (done > limit) {
            ::close(fd);
            return std::nullopt;
        }
        // Room is also needed to see the end: a read into no space returns 0 just as the end does.
        // A 10-byte file is read in full, the buffer grows to 4106, the next read gives 0, and the
        // buffer is cut back to 10.
        if (done == bytes.size()) bytes.resize(bytes.size() + 4096); // the file may have grown
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    bytes.resize(done);
    return bytes;
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t size)
{
    const std::string folder = folderOf(path);
    // Must come before the file is noted below, since the listing empties the folder's numbers
    // first.
    cleanOnce(folder);
    // Kept in the target's folder because a rename cannot cross file systems.
    std::string temporary = path + std::string(kTemporaryMark) + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        log("FileUtils: cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Held until the file is closed: a leftover clean-up leaves it alone.
    ::flock(fd, LOCK_EX);
    // mkstemp makes the file private; saved pictures are handed to other
    // services (album, e-mail), so the file gets the usual readable mode.
    ::fchmod(fd, 0644);
    bool ok = writeAll(fd, bytes, size) && (!m_syncsWrites || ::fsync(fd) == 0);
    // Saved now, as the close and unlink that follow may overwrite errno.
    int error = ok ? 0 : errno;
    // A close can report a late write error, so it counts as a failed write; an earlier error is
    // kept as the cause.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        log("FileUtils: cannot write \"%s\": %s", path.c_str(), std::strerror(error));
        return false;
    }
    // Only logged, not a failure: the new file already stands under its final name.
    if (m_syncsWrites && !syncFolder(folder)) log("FileUtils: cannot flush the folder of \"%s\"", path.c_str());
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is taken as the
    // name.
    noteNumbered(m_numbered[folder], std::string_view(path).substr(path.rfind('/') + 1));
    if (m_writeObserver) m_writeObserver(path);
    return true;
}

} // namespace engine
