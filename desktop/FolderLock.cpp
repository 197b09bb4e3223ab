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
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the data folder '" + folder + "' to lock it: " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &info) != 0) {
        int cause = errno;
        close(fd);
        if (cause == EWOULDBLOCK)
            error = "the data folder '" + folder + "' is in use by another dressup run";
        else
            error = "cannot lock the data folder '" + folder + "': " + std::strerror(cause);
        return false;
    }
    m_fd = fd;
    m_folder = folder;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    return true;
}

bool FolderLock::isStillHeld() const
{
    if (m_fd < 0)
        return false;
    struct stat locked {};
    struct stat named {};
    // A removed folder has no links left; a new one at the path is another inode.
    return fstat(m_fd, &locked) == 0 && locked.st_nlink > 0 && stat(m_folder.c_str(), &named) == 0 &&
           named.st_dev == m_device && named.st_ino == m_inode;
}

void FolderLock::release()
{
    if (m_fd < 0)
        return;
    close(m_fd); // closing the last descriptor drops the flock
    m_fd = -1;
}

} // namespace desktop
