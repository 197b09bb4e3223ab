/*
 * Finds, reads and writes files through one shared object. Reads try the given name as it stands
 * and then the search folders in order. Writes go to a temporary beside the target, which is
 * flushed and then renamed over it. Folders are stored with a trailing slash so that a path is
 * made by plain joining.
 */
#include "engine/FileUtils.h"

#include "engine/Log.h"

#include <SDL.h>

#include <cerrno>
#include <dirent.h>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// "assets" becomes "assets/" and "assets/" stays as it is. An empty path stays empty, so names
// joined to it are relative to the working folder.
std::string withSeparator(std::string path)
{
    if (!path.empty() && path.back() != '/') path.push_back('/');
    return path;
}

bool writeAll(int fd, const std::uint8_t* bytes, std::size_t size)
{
    // One write may take fewer bytes than asked: if 6 of 10 are taken, the pointer moves on by 6
    // and the last 4 go in the next round.
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            // errno is left as write set it, for the caller to report.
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

} // namespace

FileUtils* FileUtils::shared()
{
    static FileUtils files;
    return &files;
}

std::string FileUtils::getWritablePath()
{
    if (m_writablePath.empty()) {
        // SDL makes the folder when it does not exist yet.
        if (char* pref = SDL_GetPrefPath("dressup", "dressup")) {
            m_writablePath = withSeparator(pref);
            SDL_free(pref);
        } else {
            log("FileUtils: no writable folder (%s); using the working folder", SDL_GetError());
            // Kept like a found folder, so the failure is logged once and not on each call.
            m_writablePath = "./";
        }
    }
    return m_writablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    m_writablePath = withSeparator(path);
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

std::string FileUtils::fullPathForFilename(const std::string& file) const
{
    if (file.empty()) return {};
    // An absolute name is answered without a check that the file exists.
    if (file.front() == '/') return file;
    for (const auto& folder : m_searchPaths) {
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
    // A relative name found from the working folder wins over the search folders; one found
    // nowhere becomes "" and is answered with nothing below.
    if (!path.empty() && path.front() != '/' && !isFileExist(path)) resolved = fullPathForFilename(path);
    if (resolved.empty()) return std::nullopt;
    // Plain POSIX reads: a folder or a device given as a file answers
    // nothing instead of throwing from a stream buffer.
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Asked of the open descriptor, not the path, so the answer is about the very file that is
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (true) {
        // A full buffer must grow before the next read, because a read of 0 bytes returns 0 and
        // would look like the end. A 100-byte file fills 100, grows to 4196, reads 0 and is cut
        // back to 100.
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

// Temporaries of earlier writes of `name` that never got renamed (the
// process was killed half-way): nobody else writes them, so they go.
static void removeLeftoverTemporaries(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = name + ".tmp-";
    while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    ::closedir(dir);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::uint8_t* bytes, std::size_t size)
{
    const auto slash = path.rfind('/');
    // "save.png" gives ".", "/save.png" gives "/", and "a/save.png" gives "a".
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    removeLeftoverTemporaries(folder, path.substr(slash == std::string::npos ? 0 : slash + 1));
    // The temporary shares the target's folder because a rename cannot cross file systems; mkstemp
    // fills in the six X's in place.
    std::string temporary = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        log("FileUtils: cannot write \"%s\": %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp makes the file private; saved pictures are handed to other
    // services (album, e-mail), so the file gets the usual readable mode.
    ::fchmod(fd, 0644);
    // The bytes are flushed before the rename, or a crash could leave the new name on content that
    // never reached the disk.
    bool ok = writeAll(fd, bytes, size) && ::fsync(fd) == 0;
    // Saved now, since the close and unlink below may change errno.
    int error = ok ? 0 : errno;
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
    // The new file is already in place here, so a failed folder flush is logged but the write
    // still counts as done.
    if (!syncFolder(folder)) log("FileUtils: cannot flush the folder of \"%s\"", path.c_str());
    if (m_writeObserver) m_writeObserver(path);
    return true;
}

} // namespace engine
