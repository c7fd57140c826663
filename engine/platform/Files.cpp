/*
 * Reads a whole regular file into a string under a byte limit, and puts the reason into words when
 * it can't. readRegularFile opens the path first, judges the type from that descriptor and then
 * reads to the end, so the size fstat reports is only a starting guess. describeFileType looks at
 * the path itself, without opening it or following a link.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Callers test for a regular file first; one passed here would come out as "not a regular file".
std::string typeOf(mode_t m) {
    if (S_ISDIR(m)) return "a folder";
    if (S_ISFIFO(m)) return "a pipe";
    if (S_ISCHR(m) || S_ISBLK(m)) return "a device";
    if (S_ISSOCK(m)) return "a socket";
    if (S_ISLNK(m)) return "a link";
    return "not a regular file";
}

} // namespace

std::string describeFileType(const std::filesystem::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::strerror(errno);
    return S_ISREG(st.st_mode) ? "a regular file" : typeOf(st.st_mode);
}

// A larger unit is used only when it divides evenly, so nothing is rounded: 1572864 gives "1536
// KB" and 1536 gives "1536 bytes".
std::string describeSize(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
    return std::to_string(bytes) + " bytes";
}

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                         std::string& why, bool followLinks) {
    out.clear();
    why.clear();
    // Non-blocking, so that opening a pipe with no writer returns at once; the type is checked on
    // the open descriptor, so the file cannot be swapped between the check and the read.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) {
            why = "missing";
            return FileRead::Missing;
        }
        // O_NOFOLLOW makes open report a link at the end of the path as ELOOP. When links are
        // followed, ELOOP means a circular or overlong chain and ends as Failed.
        if (err == ELOOP && !followLinks) {
            why = "a link";
            return FileRead::NotRegular;
        }
        why = std::strerror(err);
        return FileRead::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return FileRead::Failed;
    }
    if (!S_ISREG(st.st_mode)) {
        why = typeOf(st.st_mode);
        ::close(fd);
        return FileRead::NotRegular;
    }
    auto tooLarge = [&] {
        why = "larger than " + describeSize(maxBytes);
        out.clear();
        ::close(fd);
        return FileRead::TooLarge;
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t have = 0;
    // The file may grow while it is read: one byte past the limit is enough to know.
    for (;;) {
        // With a limit of 10000, a file of exactly 10000 bytes fills the buffer, gets one more
        // byte of room, reads 0 and is accepted.
        if (have == out.size()) {
            if (have > maxBytes) return tooLarge();
            out.resize(std::min(maxBytes + 1, have + 4096));
        }
        const ssize_t n = ::read(fd, out.data() + have, out.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            out.clear();
            ::close(fd);
            return FileRead::Failed;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(have);
    if (have > maxBytes) return tooLarge();
    return FileRead::Ok;
}

} // namespace engine
