#include "desktop/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace desktop {

FolderLock::~FolderLock()
{
    release();
}

bool FolderLock::acquire(const std::string& folder, std::string& error)
{
    release();
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += kFileName;
    // O_NOFOLLOW: a link planted in place of the lock file is not written through.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot make the lock file in the data folder '" + folder + "': " + std::strerror(errno);
        return false;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int cause = errno;
        close(fd);
        if (cause == EWOULDBLOCK)
            error = "the data folder '" + folder + "' is in use by another dressup run";
        else
            error = "cannot lock the data folder '" + folder + "': " + std::strerror(cause);
        return false;
    }
    m_fd = fd;
    return true;
}

void FolderLock::release()
{
    if (m_fd < 0)
        return;
    close(m_fd); // closing the last descriptor drops the flock
    m_fd = -1;
}

} // namespace desktop
