#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

// Encodes 8-bit RGBA pixels (rows top to bottom) as a PNG. The image data goes into "stored" deflate
// blocks: screenshots are for tests and docs, so size matters less than having no codec dependency.
std::vector<std::uint8_t> encodePng(const std::uint8_t* rgba, int width, int height);
bool writePng(const std::string& file, const std::uint8_t* rgba, int width, int height, std::string& error);

// Decodes what encodePng writes (stored blocks only), for tests. False for anything else.
bool decodeStoredPng(const std::vector<std::uint8_t>& png, std::vector<std::uint8_t>& rgba, int& width, int& height);

std::uint32_t crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0);

}  // namespace engine::sdl
