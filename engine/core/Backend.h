#pragma once

namespace engine {

class Runtime;

// What the runtime needs of a platform: events in at the start of a frame, the picture out at its end.
class Backend {
public:
    virtual ~Backend() = default;
    // Feed Keyboard and Input with the events since the last frame.
    virtual void pollEvents(Runtime&) {}
    // Draw the frame (nothing when headless).
    virtual void render(Runtime&) {}
    virtual bool isHeadless() const { return true; }
    // The user asked to quit (window closed).
    virtual bool quitRequested() const { return false; }
};

// No window: events only come from scripts and tests.
class HeadlessBackend : public Backend {};

}  // namespace engine
