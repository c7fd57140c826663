#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

class Menu;

namespace engine {
class GameObject;
class Transform;
namespace ui {
class InputField;
class Text;
}  // namespace ui
}  // namespace engine

// The hidden developer console of a city scene. While it is enabled it compares the console field's
// text, every frame, with a fixed table of exact, case-sensitive commands and runs the one it
// equals. The text is never parsed: only the listed strings are commands, and nothing a command does
// reaches files, paths or the system. Most commands acknowledge by replacing the text with "Ok!",
// which makes Menu close the console. Commands marked editor only run only with the development flag
// (Platform::isEditor()) set.
class DevTest : public engine::Behaviour {
public:
    // The console field holds at most this many characters.
    static constexpr std::size_t kMaxText = 32;

    // Scene references (index roles are the contract with the scene; any may be left null).
    engine::ui::InputField* consol = nullptr;       // the console field (Menu's too)
    std::vector<engine::Transform*> teleP;          // 0 the player character, 1..12 teleport targets
    std::vector<engine::Transform*> body;           // 0 the body part "bighead" scales
    engine::GameObject* bikeGo = nullptr;           // the bicycle
    engine::GameObject* showClock = nullptr;        // the clock panel
    std::vector<engine::ui::Text*> numClock;        // 0 minutes, 1 seconds
    std::vector<engine::Template> fx;               // 0 what "+bonus" creates
    engine::Transform* drop = nullptr;              // where it appears
    Menu* menu = nullptr;                           // runs the level reset of "levelreset"

    void awake() override;
    void update() override;

    // The command the text equals, or null: exposed so the table can be checked without a scene.
    struct Command {
        std::string_view text;
        void (DevTest::*run)(int arg);
        int arg;
        bool editorOnly;
        bool acknowledges;
    };
    static const Command* find(std::string_view text, bool editor);

private:
    engine::Sequence Acknowledge();
    void ack();
    void clockLabels();

    void bigHead(int);
    void mini(int);
    void bike(int);
    void adTime(int);
    void teleport(int k);
    void dropBots(int);
    void dropPlayer(int);
    void dropBot01(int);
    void lineStrength(int delta);
    void bonus(int);
    void dinUp(int);
    void xpUp(int);
    void lineReset(int);
    void levelReset(int);

    int minutesShown_ = -1;
    int secondsShown_ = -1;
};
