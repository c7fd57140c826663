#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

// A fresh engine for one test: its own runtime, a temporary store, a seeded random generator and the
// shared board back at its program-start values.
class TestWorld {
public:
    explicit TestWorld(std::uint64_t seed = 1);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    engine::Runtime& runtime() { return *rt_; }
    engine::Scene& scene() { return rt_->scene(); }
    const std::filesystem::path& dataDir() const { return dir_; }

    // A new object in the current scene; call awake() (or step) after setting its components' fields.
    engine::GameObject& create(const std::string& name, engine::GameObject* parent = nullptr);
    // Runs awake for everything created since the last flush.
    void awake() { rt_->flushAwake(); }

    // n frames of dt real seconds each (60 Hz by default).
    void frames(int n, float dt = 1.0f / 60.0f);
    // Frames of dt until `seconds` of real time passed.
    void seconds(float seconds, float dt = 1.0f / 60.0f);
    // n frames of exactly one physics step each (at time scale 1).
    void steps(int n);

    // Loads a real scene of the game now (every scene is registered).
    bool loadScene(const std::string& name);

    // Scripted controls: an object path or "@Class::Method". Each fails the test if the control is missing.
    void press(const std::string& path);
    void down(const std::string& path);
    void up(const std::string& path);
    void drag(const std::string& path, float dx, float dy);

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::Runtime> rt_;
};
