/*
 * A lock file decides which copy is the first, and a datagram socket in the same folder carries
 * calls from later copies to it. The constructor settles the roles: the copy that gets the lock
 * binds the socket, and one that finds it taken can only send. The first copy then polls for
 * calls.
 */
#include "platform/os/SingleInstance.h"

#include "platform/os/Environment.h"
#include "platform/os/Folders.h"
#include "platform/os/Log.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace larkmead::os {

namespace {

// A folder that only this user can write to.
std::string GetRuntimeFolder() {
    const std::string folder = GetEnvironment("XDG_RUNTIME_DIR");
    if (folder.starts_with('/') && access(folder.c_str(), W_OK) == 0)
        return folder + '/';
    CreateFolderTree(GetUserDataFolder());
    return GetUserDataFolder();
}

// A socket address holds about a hundred characters, so the folder is named through its descriptor.
sockaddr_un MakeAddress(int folder, const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The folder's descriptor must stay open for as long as such an address is used.
    std::snprintf(address.sun_path, sizeof address.sun_path, "/proc/self/fd/%d/%s", folder, name.c_str());
    return address;
}

} // namespace

SingleInstance::SingleInstance(const std::string& name) : mSocketName(name + ".socket") {
    const std::string folder = GetRuntimeFolder();
    mFolder = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    mLockFile = openat(mFolder, (name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    mSocket = socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);

    // The lock comes before anything touches the socket's name; otherwise a later copy would
    // remove the socket of a running one.
    if (flock(mLockFile, LOCK_EX | LOCK_NB) != 0) {
        mAnotherRunning = errno == EWOULDBLOCK;
        if (!mAnotherRunning)
            LogWarning("Cannot lock a file in " + folder + "; a second copy of the game will not be noticed");
        return;
    }

    // A socket that is there already was left by a copy that has died.
    unlinkat(mFolder, mSocketName.c_str(), 0);
    const sockaddr_un address = MakeAddress(mFolder, mSocketName);
    mListening = bind(mSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

SingleInstance::~SingleInstance() {
    // The name is removed while the lock is still held, since afterwards it could belong to a new
    // copy.
    if (mListening)
        unlinkat(mFolder, mSocketName.c_str(), 0);
    for (const int descriptor : {mSocket, mLockFile, mFolder})
        if (descriptor >= 0)
            close(descriptor);
}

void SingleInstance::NotifyFirst() const {
    const sockaddr_un address = MakeAddress(mFolder, mSocketName);
    const char knock = 0;
    sendto(mSocket, &knock, 1, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

bool SingleInstance::TakeNotification() {
    bool called = false;
    char knock = 0;
    // Empties the queue, so three calls since the last look give one true; the non-blocking socket
    // ends the loop with an error once nothing waits.
    while (mListening && recv(mSocket, &knock, 1, 0) >= 0)
        called = true;
    return called;
}

} // namespace larkmead::os
