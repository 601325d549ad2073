#pragma once
// A folder that nothing can be written into, for the tests of failed writes.
// Read-only permissions stop an ordinary user; a user whom permissions do not
// stop (root, as on a build machine) is stopped by the file system's
// immutable flag where the file system has one. Unlocked again when the
// object goes, so that the temporary folder around it can be removed.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

class TLockedFolder {
public:
    // Creates the folder Path (its parent must exist) and locks it.
    explicit TLockedFolder(std::string Path) : FPath(std::move(Path)) {
        if (::mkdir(FPath.c_str(), 0755) != 0)
            return;
        ::chmod(FPath.c_str(), 0555);
        if (!CanWrite())
            return;
        FImmutable = SetImmutable(true);
    }
    ~TLockedFolder() {
        if (FImmutable)
            SetImmutable(false);
        ::chmod(FPath.c_str(), 0755);
    }
    TLockedFolder(const TLockedFolder&) = delete;
    TLockedFolder& operator=(const TLockedFolder&) = delete;

    // Whether a file can be created in the folder (false once it is locked).
    bool CanWrite() const {
        const std::string Probe = FPath + "/probe";
        const int Fd = ::open(Probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (Fd < 0)
            return false;
        ::close(Fd);
        ::unlink(Probe.c_str());
        return true;
    }

private:
    bool SetImmutable(bool On) const {
        const int Fd = ::open(FPath.c_str(), O_RDONLY | O_DIRECTORY);
        if (Fd < 0)
            return false;
        int Flags = 0;
        bool Done = ::ioctl(Fd, FS_IOC_GETFLAGS, &Flags) == 0;
        if (Done) {
            Flags = On ? (Flags | FS_IMMUTABLE_FL) : (Flags & ~FS_IMMUTABLE_FL);
            Done = ::ioctl(Fd, FS_IOC_SETFLAGS, &Flags) == 0;
        }
        ::close(Fd);
        return Done;
    }

    std::string FPath;
    bool FImmutable = false;
};
