#pragma once
#include <array>

#include "engine/core/Behaviour.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

// The fixed texts of the city's in-game menus in the chosen language (GamePlay::ling): the pause
// menu and its exit confirmation, the statistics captions, the options menu's buttons, the return
// buttons and the kite tutorial's control help. It writes them only when told: at creation, 0.2 s
// later, and on CheckLing (now and 0.2 s later), never every frame; its own language buttons only
// change the language, so a scene button binds CheckLing after them.
class Lings : public engine::Behaviour {
public:
    static constexpr std::size_t kTexts = 32;

    // Scene references. Entries 20 and 22 keep the scene's own text; any entry may be left null.
    std::array<engine::ui::Text*, kTexts> idi{};

    // Scene bindings.
    void Portugues();
    void Ingles();
    void Espanhol();
    void CheckLing();

    // Writes the texts of the current language now; any other language value writes nothing.
    void FinalCheckLing();

    void awake() override;

private:
    engine::Sequence RefleshLing();
};
