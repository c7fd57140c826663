#pragma once

namespace engine {

// An engine service that takes part in the frame (physics, UI, visibility, ads). The runtime owns its
// modules and calls them at fixed points of the frame, in the order they were created.
class RuntimeModule {
public:
    virtual ~RuntimeModule() = default;
    // Step 1, after the backend events: UI pointer dispatch, queued service events.
    virtual void frameBegin() {}
    // Step 2, after every fixedUpdate of one physics step: step the world and report its events.
    virtual void physicsStep(float /*h*/) {}
    // Step 6: visibility of renderers.
    virtual void visibility() {}
    // Step 7, after a scene's objects were destroyed and before the next one is built.
    virtual void sceneUnloaded() {}
};

}  // namespace engine
