#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Input.h"
#include "engine/core/Tag.h"

namespace engine::sdl {

struct SdlBackendOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Kite City";
    bool vsync = true;    // frames paced by the display
    bool hidden = false;  // no window on screen (tests): frames still render offscreen
    bool audio = true;    // open the sound device if there is one
    // Keep every frame in an offscreen picture for readFrame / saveScreenshot. Off, a smoothed or
    // multisampled frame is finished straight in the window: one full-screen copy less, and under a
    // software OpenGL one wait less for the rasteriser to drain.
    bool keepFrames = true;
};

// The window front end: an SDL2 window with an OpenGL 3.3 core context, the 3D and UI renderers,
// sound output and the input devices.
//  - pollEvents (frame step 1): mouse left button (pointer 0) and touch fingers (pointers 1..) go to
//    Input in window pixels with the origin at the bottom left, drags coalesced to one per pointer and
//    frame; keys go to Keyboard (present), typed text to Input::pushText; F11 toggles full screen; a
//    closed window asks to quit; losing focus releases every held pointer and key.
//  - render (frame step 8): the scene and canvases into an offscreen frame (multisampled when the
//    quality settings ask), shown in the window and kept for readFrame / saveScreenshot (unless the
//    options say not to keep frames).
//  - Screen follows the window's drawable size. A Screen::setResolution request with a new
//    size resizes the window; a game re-asserting the size it asked for before does not undo a resize
//    the user made.
class SdlBackend : public Backend {
public:
    // Null with a reason when no display or no OpenGL 3.3 can be had.
    static std::unique_ptr<SdlBackend> create(const SdlBackendOptions& options, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    void pollEvents(Runtime& rt) override;
    void render(Runtime& rt) override;
    bool isHeadless() const override { return false; }
    bool quitRequested() const override { return quit_; }

    // The last rendered frame, RGBA rows top to bottom; false before the first frame.
    bool readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    // A camera's render texture as last drawn (rows bottom to top); false when none drew it.
    bool readTarget(const Tag& name, std::vector<std::uint8_t>& rgba, int& width, int& height) const;
    bool saveScreenshot(const std::string& file, std::string& error) const;

    int width() const { return drawW_; }
    int height() const { return drawH_; }
    bool audioActive() const;
    bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    // Draw calls of the last frame (3D + UI), for benchmarks.
    int drawCalls() const;
    // When false, render() skips showing the frame in the window (benchmarks of the renderer alone).
    void setPresent(bool p) { present_ = p; }
    // When false, render() draws nothing at all (a benchmark's set-up running the game up to the
    // moment it measures).
    void setDrawing(bool d) { drawing_ = d; }

    struct Impl;

private:
    SdlBackend();
    void resizeTargets();
    void applyScreenRequest();
    void queuePointer(PointerEvent::Type type, int id, float x, float y);
    void releaseAll();

    std::unique_ptr<Impl> impl_;
    bool quit_ = false;
    bool present_ = true;
    int smoothing_ = 0;  // software OpenGL: the anti-aliasing's samples, done as an edge pass
    int smoothedW_ = 0, smoothedH_ = 0;
    bool drawing_ = true;
    bool fullScreen_ = false;
    int drawW_ = 0, drawH_ = 0;
    int targetW_ = 0, targetH_ = 0, targetSamples_ = -1;
    std::uint64_t seenStamp_ = 0;
    int requestW_ = 0, requestH_ = 0;
    bool rendered_ = false;  // the last frame is in the offscreen picture
    bool keepFrames_ = true;
};

}  // namespace engine::sdl
