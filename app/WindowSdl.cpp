// The window front end of the executable. Builds without the window (-DKITECITY_WINDOW=OFF) keep the
// same two entry points, which then explain that only --headless is available.
#include "app/Window.h"

#ifdef KITECITY_WINDOW
#include "engine/backend/sdl/SdlBackend.h"
#endif

namespace app {

#ifdef KITECITY_WINDOW

std::unique_ptr<engine::Backend> makeWindowBackend(const Options& o, std::string& error) {
    engine::sdl::SdlBackendOptions w;
    // A screenshot run renders its frames as fast as it can: no need to wait for the display.
    w.vsync = o.screenshot.empty();
    w.audio = o.screenshot.empty();
    w.keepFrames = !o.screenshot.empty();
    auto b = engine::sdl::SdlBackend::create(w, error);
    if (!b) error += " (run with --headless to play without a window)";
    return b;
}

bool saveScreenshot(engine::Backend& b, const std::string& file, std::string& error) {
    auto* sdl = dynamic_cast<engine::sdl::SdlBackend*>(&b);
    if (!sdl) {
        error = "--screenshot needs the window backend (drop --headless; use xvfb-run on a machine without a display)";
        return false;
    }
    return sdl->saveScreenshot(file, error);
}

#else

std::unique_ptr<engine::Backend> makeWindowBackend(const Options&, std::string& error) {
    error = "this build has no window backend; run with --headless";
    return nullptr;
}

bool saveScreenshot(engine::Backend&, const std::string&, std::string& error) {
    error = "this build has no window backend";
    return false;
}

#endif

}  // namespace app
