/*
 * Computes the city's surface pictures texel by texel on the CPU. makeSurfaceTexture takes the
 * kind from the name, walks the square once and applies that kind's colour formula; noise supplies
 * the grain, and a local helper clamps and stores the bytes. No state is kept, so the same name
 * and size give the same pixels.
 */
#include "engine/backend/sdl/Surfaces.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

// Hashes a texel position into 0..1, both ends included, from 16 bits of the mixed value. The
// large multipliers rely on unsigned arithmetic wrapping.
float noise(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed ^ (static_cast<std::uint32_t>(x) * 374761393u) ^ (static_cast<std::uint32_t>(y) * 668265263u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

}  // namespace

bool makeSurfaceTexture(std::string_view name, int size, std::vector<std::uint8_t>& px) {
    if (name.substr(0, 5) != "city ") return false;
    const std::string_view kind = name.substr(5);
    // Filling with 255 also sets alpha, which put never writes, so the texture is opaque.
    px.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 255);
    auto put = [&](int x, int y, float r, float g, float b) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
        auto c = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        px[i] = c(r), px[i + 1] = c(g), px[i + 2] = c(b);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            // Half per-texel grain, half blocks of 4 by 4, so n stays within 0..1.
            const float n = noise(x, y, 7) * 0.5f + noise(x / 4, y / 4, 11) * 0.5f;
            float r = 1, g = 1, b = 1;
            if (kind == "facade") {
                // Wall, with a sill under a framed window; the glass darker at the bottom.
                const float wall = 0.93f + 0.05f * n;
                r = g = b = wall;
                // window lies inside frame, so the frame colour is set first and the glass then
                // overwrites its middle.
                const bool window = u > 0.2f && u < 0.8f && v > 0.28f && v < 0.82f;
                const bool frame = u > 0.17f && u < 0.83f && v > 0.25f && v < 0.85f;
                const bool sill = u > 0.14f && u < 0.86f && v > 0.2f && v < 0.25f;
                if (frame) r = g = b = 0.98f;
                if (sill) r = g = b = 0.75f;
                if (window) {
                    // Runs from 0.25 at the window's low edge (v = 0.28) to 0.7 at its top (v =
                    // 0.82).
                    const float sky = 0.25f + 0.45f * (v - 0.28f) / 0.54f;
                    const bool mullion = std::fabs(u - 0.5f) < 0.02f;
                    r = mullion ? 0.95f : 0.18f + 0.25f * sky;
                    g = mullion ? 0.95f : 0.26f + 0.3f * sky;
                    b = mullion ? 0.95f : 0.36f + 0.4f * sky;
                }
            } else if (kind == "road") {
                const float a = 0.27f + 0.08f * n;
                r = g = b = a;
                const bool edge = std::fabs(u - 0.07f) < 0.018f || std::fabs(u - 0.93f) < 0.018f;
                // Painting only the lower half of v leaves a dash and a gap each time the texture
                // repeats along the road.
                const bool centre = std::fabs(u - 0.5f) < 0.02f && v < 0.5f;
                if (edge || centre) r = g = b = 0.92f;
            } else if (kind == "pavement") {
                // The fraction of u * 4 restarts at each of 4 slabs; the joint sits on one side
                // only, so neighbours share a single line.
                const float cu = std::fmod(u * 4, 1.0f), cv = std::fmod(v * 4, 1.0f);
                const bool grout = cu < 0.06f || cv < 0.06f;
                const float a = grout ? 0.55f : 0.78f + 0.08f * n;
                r = a, g = a, b = a * 0.97f;
            } else if (kind == "grass") {
                r = 0.3f + 0.12f * n, g = 0.52f + 0.15f * n, b = 0.22f + 0.06f * n;
            } else if (kind == "sand") {
                r = 0.86f + 0.08f * n, g = 0.77f + 0.08f * n, b = 0.55f + 0.06f * n;
            } else if (kind == "water") {
                // Four whole waves across u, bent by one whole sine over v, so opposite edges meet
                // when the texture repeats.
                const float w = 0.5f + 0.5f * std::sin((u * 2 + std::sin(v * 6.283f) * 0.15f) * 6.283f * 2);
                r = 0.12f + 0.1f * w, g = 0.38f + 0.12f * w, b = 0.62f + 0.12f * w;
            } else if (kind == "bark") {
                r = 0.38f + 0.1f * n, g = 0.26f + 0.07f * n, b = 0.16f + 0.05f * n;
            } else if (kind == "skin") {
                // Near white, faintly mottled: the material's colour is the skin tone.
                r = g = b = 0.94f + 0.06f * n;
            } else if (kind == "jeans") {
                // Denim on a leg (a material tinted with the skin tone darkens it): a twill of fine
                // diagonal lines, a paler seam down the middle of each face and a paler hem.
                const float twill = std::fmod((u + v) * 24, 1.0f) < 0.5f ? 0.04f : 0.0f;
                // The seam is 0.03 of the width, centred; the hem takes the lowest 0.05 of v.
                const bool seam = std::fabs(u - 0.5f) < 0.015f, hem = v < 0.05f;
                r = 0.3f + twill + 0.04f * n, g = 0.4f + twill + 0.04f * n, b = 0.78f + twill + 0.04f * n;
                if (seam || hem) r += 0.15f, g += 0.15f, b += 0.1f;
            } else if (kind == "leaves") {
                const float k = noise(x / 2, y / 2, 3);
                r = 0.2f + 0.15f * k, g = 0.45f + 0.25f * k, b = 0.15f + 0.08f * k;
            }
            put(x, y, r, g, b);
        }
    return true;
}

}  // namespace engine::sdl
