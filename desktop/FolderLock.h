// One runner per writable folder.
#pragma once

#include <string>

namespace desktop {

// An exclusive lock on a folder, held by this process through an open lock
// file in it (flock on ".dressup.lock"). The kernel drops it when the
// process ends or dies, so a killed runner never leaves the folder locked;
// the file itself stays and is reused. Two runners on one writable folder
// would count, number and overwrite each other's pictures: the second one
// is refused instead. Not copyable: the lock goes with the object.
class FolderLock {
public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Takes the lock of `folder` (an existing folder). False, with a message
    // naming the folder, when another process holds it or the lock file
    // cannot be made. Does not wait.
    bool acquire(const std::string& folder, std::string& error);
    // Drops the lock (the kernel does the same when the process ends).
    void release();
    // True while this object holds the lock.
    bool held() const { return m_fd >= 0; }

    // The lock file's name inside the folder.
    static constexpr const char* kFileName = ".dressup.lock";

private:
    int m_fd = -1;
};

} // namespace desktop
