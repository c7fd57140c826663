#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reading a file the user or the disk handed us, without trusting it: only a regular file is read
// (a folder, a pipe, a device or a socket is refused before any read, so nothing blocks), and never
// more than `maxBytes` (a larger file is refused, so nothing grows without bound).
enum class FileRead { Ok, Missing, NotRegular, TooLarge, Failed };

// On anything but Ok, `why` says what the path is or what failed ("a folder", "larger than 4 MB",
// "Permission denied") and `out` is empty. With followLinks false a link is refused (NotRegular).
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                         std::string& why, bool followLinks = true);

// "a folder", "a pipe", "a device", "a socket", "a link" or "not a regular file" for what lstat says.
std::string describeFileType(const std::filesystem::path& path);

// "4 MB", "512 KB", "100 bytes".
std::string describeSize(std::size_t bytes);

} // namespace engine
