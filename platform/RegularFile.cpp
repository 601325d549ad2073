#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace RegularFile {

namespace {

// A descriptor closed on every exit path.
class TDescriptor {
public:
    explicit TDescriptor(int Fd) : FFd(Fd) {}
    ~TDescriptor() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

int OpenForReading(const std::string& Path) {
    int Fd;
    // Non-blocking, so that opening a pipe does not wait for a writer; no
    // controlling terminal is taken on by opening a terminal device.
    do
        Fd = ::open(Path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (Fd < 0 && errno == EINTR);
    return Fd;
}

} // namespace

bool ReadHead(const std::string& Path, std::size_t MaxBytes, std::string& Bytes) {
    Bytes.clear();
    const TDescriptor File(OpenForReading(Path));
    struct stat St {};
    // The descriptor itself is checked, so the name cannot be swapped for
    // something else between the check and the read.
    if (File.Get() < 0 || ::fstat(File.Get(), &St) != 0 || !S_ISREG(St.st_mode))
        return false;
    // The size is a first guess only: the file may grow or shrink meanwhile,
    // and some (under /proc) report none.
    std::size_t Size = std::min<std::size_t>(
        MaxBytes, St.st_size > 0 ? static_cast<std::size_t>(St.st_size) + 1 : 4096);
    Bytes.resize(Size);
    std::size_t Done = 0;
    while (Done < MaxBytes) {
        if (Done == Bytes.size())
            Bytes.resize(std::min(MaxBytes, 2 * Bytes.size()));
        const ssize_t N = ::read(File.Get(), Bytes.data() + Done, Bytes.size() - Done);
        if (N < 0 && errno == EINTR)
            continue;
        if (N <= 0)
            break;
        Done += static_cast<std::size_t>(N);
    }
    Bytes.resize(Done);
    return true;
}

} // namespace RegularFile
