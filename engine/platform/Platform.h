#pragma once

namespace engine {

// Process-wide platform flags.
struct Platform {
    // The development flag: false unless the game was started with `--dev`.
    static bool isEditor();
    static void setEditor(bool editor);
};

} // namespace engine
