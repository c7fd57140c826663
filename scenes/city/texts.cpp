// The in-game menu texts: the component Lings and the labels it fills in the chosen language, added
// to the pause pages built by clock_hud.cpp (the pause menu's buttons, the exit confirmation, the
// statistics captions, the options menu's buttons and every return button) and a control help card
// on the kite tutorial's overlay (shop.cpp). The language buttons of the pause pages set the language
// and then rewrite the texts at once.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/Lings.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

namespace {

const Color kInk{0.05f, 0.05f, 0.1f, 1};

// A caption across a button with an icon: dark text over the button's light face.
engine::ui::Text* caption(engine::Scene& s, const char* buttonName, int size) {
    GameObject* b = s.findByName(buttonName);
    if (!b) return nullptr;
    engine::ui::Text& t = label(s, std::string(buttonName) + "Text", b, kCentre, {0, 0}, {300, 60}, size);
    t.setColor(kInk);
    return &t;
}

// A caption under a small icon button, in the page's light text.
engine::ui::Text* under(engine::Scene& s, const std::string& buttonName, float width) {
    GameObject* b = s.findByName(buttonName);
    if (!b) return nullptr;
    return &label(s, buttonName + "Text", b, kBottom, {0, -20}, {width, 32}, 20);
}

engine::ui::Text* on(engine::Scene& s, const char* parent, const std::string& name, Vector2 pos, Vector2 size, int fontSize,
                     const char* initial = "") {
    GameObject* p = s.findByName(parent);
    return p ? &label(s, name, p, kCentre, pos, size, fontSize, initial) : nullptr;
}

// The kite tutorial's control help: a card on the tutorial overlay, beside the buttons it names. It
// does not catch pointers, so the buttons under it stay pressable while the tutorial runs.
void controlHelp(engine::Scene& s, Lings& l) {
    GameObject* overlay = s.findByName("TutoOverlay");
    if (!overlay) return;
    // Left of the middle, between the move stick and the dive stick and below the launch prompt.
    engine::ui::Image& card = image(s, "TutoHelp", overlay, {0, 0.5f}, {430, -30}, {260, 260}, Color{0, 0, 0, 0.55f}, "Bar");
    card.setRaycastTarget(false);
    GameObject* g = &card.gameObject();
    l.idi[21] = &label(s, "TutoHelpTitle", g, kCentre, {0, 108}, {250, 28}, 20);
    // Two marks of the scene's own, the same in every language: the help badge and the keys that
    // steer the kite on a keyboard.
    l.idi[20] = &label(s, "TutoHelpBadge", g, kTopLeft, {20, -22}, {30, 30}, 22, "?");
    l.idi[22] = &label(s, "TutoHelpKeys", g, kCentre, {0, 24}, {250, 20}, 14, "W A S D");
    // Flying and steering share the dive stick: "fly the kite / or / give direction".
    const float y[9] = {82, 64, 46, 0, -22, -50, -80, -100, -118};
    const char* names[9] = {"TutoHelpFly", "TutoHelpOr", "TutoHelpSteer", "TutoHelpReel", "TutoHelpPull", "TutoHelpSpin",
                            "TutoHelpCamera", "TutoHelpZoom", "TutoHelpMove"};
    for (std::size_t k = 0; k < 9; ++k)
        l.idi[23 + k] = &label(s, names[k], g, kCentre, {0, y[k]}, {250, k == 5 ? 34.0f : 20.0f}, k == 1 ? 13 : 15);
}

}  // namespace

void buildTexts(City& c) {
    engine::Scene& s = c.scene;
    GameObject& host = s.create("Texts");
    Lings& l = host.addComponent<Lings>();

    // The pause menu and the exit confirmation.
    l.idi[0] = caption(s, "ResumeButton", 26);
    l.idi[1] = caption(s, "OptionsPageButton", 26);
    l.idi[2] = caption(s, "ExitButton", 26);
    l.idi[3] = on(s, "ExitConfirmBox", "ExitConfirmTitle", {0, 70}, {500, 50}, 28);
    l.idi[4] = caption(s, "ExitNo", 24);

    // The statistics captions: money and difficulty over their readouts on the main pause page, the
    // progress and duel captions in a row beneath them.
    l.idi[8] = on(s, "PausePage1", "PauseMoneyCaption", {-200, -163}, {300, 30}, 20);
    l.idi[5] = on(s, "PausePage1", "PauseDifficultyCaption", {200, -163}, {300, 30}, 20);
    const float x[4] = {-285, -95, 95, 285};
    const char* names[4] = {"PauseLevelCaption", "PauseXpCaption", "PauseWinsCaption", "PauseLossesCaption"};
    const std::size_t entries[4] = {6, 7, 9, 10};
    for (std::size_t k = 0; k < 4; ++k) l.idi[entries[k]] = on(s, "PausePage1", names[k], {x[k], -240}, {180, 30}, 18);

    // The options menu's four buttons, and the return buttons of the five pages that have one.
    const char* settings[4] = {"GameplayButton", "ControlsButton", "SoundButton", "GraphicsButton"};
    for (std::size_t k = 0; k < 4; ++k) l.idi[12 + k] = under(s, settings[k], 156);
    l.idi[11] = under(s, "BackButton2", 140);
    for (std::size_t k = 0; k < 4; ++k) l.idi[16 + k] = under(s, "BackButton" + std::to_string(3 + k), 140);

    controlHelp(s, l);

    // The language buttons: the language first, then the texts at once.
    struct Lang {
        const char* button;
        void (Lings::*fn)();
        const char* method;
    };
    // The pause pages' selector and the options bar's flags alike.
    const Lang langs[6] = {{"LangPt", &Lings::Portugues, "Lings::Portugues"},   {"LangEn", &Lings::Ingles, "Lings::Ingles"},
                           {"LangEs", &Lings::Espanhol, "Lings::Espanhol"},     {"BarFlagPt", &Lings::Portugues, "Lings::Portugues"},
                           {"BarFlagEn", &Lings::Ingles, "Lings::Ingles"},      {"BarFlagEs", &Lings::Espanhol, "Lings::Espanhol"}};
    for (const Lang& e : langs)
        if (GameObject* g = s.findByName(e.button))
            if (auto* b = g->getComponent<engine::ui::Button>()) {
                b->onClick.bind(e.method, [p = &l, fn = e.fn] { (p->*fn)(); });
                UI_BIND(b->onClick, &l, Lings, CheckLing);
            }
}

}  // namespace scenes::city
