// One runner per writable folder.
#pragma once

#include <sys/types.h>

#include <string>

namespace desktop {

// An exclusive lock on a folder, held by this process through an open
// descriptor of the folder itself (flock on it). The kernel drops it when the
// process ends or dies, so a killed runner never leaves the folder locked.
// It needs no file in the folder and only read access to it: a read-only
// folder, or a lock file some other user left there, locks the same. Where
// the file system cannot lock a folder (NFS takes an exclusive flock only on
// a descriptor open for writing), the lock is held on the file
// ".dressup.lock" in it instead: read-write, made when missing, else
// read-only. Two
// runners on one writable folder would count, number and overwrite each
// other's pictures: the second one is refused instead. A folder removed (or
// put back as a new folder) under a running game is no longer the one
// locked: isStillHeld() tells. Not copyable: the lock goes with the object.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Takes the lock of `folder` (an existing folder). False, with a message
    // naming the folder, when another process holds it or the folder cannot
    // be opened. Does not wait.
    bool acquire(const std::string& folder, std::string& error);
    // Drops the lock (the kernel does the same when the process ends).
    void release();
    // True while this object holds the lock.
    bool held() const { return m_folderFd >= 0; }
    // True while the folder's path still names the folder locked: false once
    // it was removed, renamed away or replaced by another folder.
    bool isStillHeld() const;
    // The folder as given to acquire().
    const std::string& folder() const { return m_folder; }

    // The lock file's name, where the folder itself cannot be locked.
    static constexpr const char* kFileName = ".dressup.lock";

private:
    // The lock on the file in the folder: an fd, or -1 with errno set.
    int lockFile(int folderFd);

    int m_folderFd = -1; // the folder: its identity, and its lock
    int m_fileFd = -1;   // the lock file, where it holds the lock
    std::string m_folder;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace desktop
