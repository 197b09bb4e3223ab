#include "desktop/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    // A read descriptor of the folder is all flock needs; O_DIRECTORY refuses
    // anything else at that path.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the data folder '" + folder + "' to lock it: " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    int fileFd = -1;
    bool locked = flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (!locked && errno != EWOULDBLOCK) {
        fileFd = lockFile(fd);
        locked = fileFd >= 0;
    }
    if (!locked || fstat(fd, &info) != 0) {
        const int cause = errno;
        close(fd);
        if (cause == EWOULDBLOCK)
            error = "the data folder '" + folder + "' is in use by another dressup run";
        else
            error = "cannot lock the data folder '" + folder + "': " + std::strerror(cause);
        return false;
    }
    m_folderFd = fd;
    m_fileFd = fileFd;
    m_folder = folder;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    return true;
}

int FolderLock::lockFile(int folderFd)
{
    // O_NOFOLLOW: a link planted in place of the lock file is not written through.
    int fd = openat(folderFd, kFileName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = openat(folderFd, kFileName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        close(fd);
        errno = cause;
        return -1;
    }
    return fd;
}

bool FolderLock::isStillHeld() const
{
    if (m_folderFd < 0)
        return false;
    struct stat locked {};
    struct stat named {};
    // A removed folder has no links left; a new one at the path is another inode.
    return fstat(m_folderFd, &locked) == 0 && locked.st_nlink > 0 && stat(m_folder.c_str(), &named) == 0 &&
           named.st_dev == m_device && named.st_ino == m_inode;
}

void FolderLock::release()
{
    // Closing the last descriptor drops the flock.
    if (m_fileFd >= 0)
        close(m_fileFd);
    if (m_folderFd >= 0)
        close(m_folderFd);
    m_fileFd = -1;
    m_folderFd = -1;
}

} // namespace desktop
