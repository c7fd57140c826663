// The boot screen: a backdrop, the device report page (heading, and for each of processor count,
// frequency and memory a caption, the value and its rating picture), a welcome page with the game's
// logo and the flag of the chosen language, the progress bar, the language buttons with their marker
// and the skip button. Hard shows the two pages in turn and leaves for the start screen.
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/Hard.h"
#include "game/frontend/Som.h"
#include "scenes/boot/Boot.h"
#include "scenes/city/City.h"
#include "scenes/city/CityParts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using scenes::city::button;
using scenes::city::image;
using scenes::city::label;
using scenes::city::rect;

namespace scenes {

namespace {

using city::kCentre;
using city::kBottom;
using city::kBottomRight;
using city::kTopRight;
using city::kButton;
using city::kPage;

}  // namespace

void buildBoot(engine::Scene& s) {
    // The front screens run on game time: a time scale left behind by a city would stretch or freeze
    // the bar and every wait.
    engine::Time::setTimeScale(1);
    // A city reached from here is entered as a player enters it: through the pre-load tour and the
    // start-location chooser.
    setCityTour(true);
    // Its buttons click before any sound page has run: a player who muted hears nothing here either.
    Som::applyStoredVolume();

    GameObject& camGo = s.create("BootCamera");
    camGo.addComponent<engine::Camera>().setBackgroundColor(Color{0.02f, 0.03f, 0.06f, 1});

    GameObject& hardGo = s.create("Hard");
    Hard& hard = hardGo.addComponent<Hard>();
    auto& aud = hardGo.addComponent<engine::AudioSource>();
    hard.aud = &aud;
    hard.som[0] = engine::AudioClip::make("BootBip", 0.12f, engine::SoundKind::Tone, 660);

    GameObject& hud = s.create("BootHud");
    hud.addComponent<engine::ui::Canvas>();

    // Free pages, only hidden on leaving: the backdrop and the bar's frame.
    engine::ui::Image& back = city::backdrop(s, "BootBackdrop", &hud, Color{0.05f, 0.07f, 0.12f, 1});
    back.setRaycastTarget(false);

    // The device report.
    engine::ui::Image& report = image(s, "BootReport", &hud, kCentre, {0, 40}, {760, 440}, kPage, "PausePage");
    report.setRaycastTarget(false);
    GameObject* rp = &report.gameObject();
    hard.txt[0] = &label(s, "ReportHeading", rp, kCentre, {0, 160}, {700, 50}, 30);
    const char* rows[3] = {"Cores", "Clock", "Memory"};
    for (std::size_t k = 0; k < 3; ++k) {
        const float y = 60.0f - 100.0f * static_cast<float>(k);
        const std::string n = rows[k];
        hard.txt[k + 1] = &label(s, n + "Caption", rp, kCentre, {-140, y}, {400, 44}, 24);
        hard.valor[k] = &label(s, n + "Value", rp, kCentre, {140, y}, {160, 44}, 28);
        engine::ui::Image& note = image(s, n + "Rating", rp, kCentre, {280, y}, {60, 60}, Color::white(), "RateLow");
        note.setRaycastTarget(false);
        hard.nota[k] = &note;
    }
    hard.spt = {engine::ui::Sprite("RateLow"), engine::ui::Sprite("RateMid"), engine::ui::Sprite("RateHigh")};

    // The welcome page: the logo and the chosen language's flag.
    GameObject& welcome = rect(s, "BootWelcome", &hud, kCentre, {0, 40}, {760, 440}).gameObject();
    image(s, "BootLogo", &welcome, kCentre, {0, 60}, {520, 220}, Color::white(), "GameLogo").setRaycastTarget(false);
    const char* flags[3] = {"FlagPt", "FlagEn", "FlagEs"};
    for (std::size_t k = 0; k < 3; ++k) {
        engine::ui::Image& flag = image(s, std::string("Welcome") + flags[k], &welcome, kCentre, {0, -120}, {120, 80}, Color::white(), flags[k]);
        flag.setRaycastTarget(false);
        hard.packLing[k + 3] = &flag.gameObject();
    }
    welcome.setActive(false);

    // The progress bar.
    GameObject& frame = image(s, "BootBarFrame", &hud, kBottom, {0, 150}, {760, 24}, Color{1, 1, 1, 0.15f}).gameObject();
    frame.getComponent<engine::ui::Image>()->setRaycastTarget(false);
    engine::ui::Image& bar = image(s, "LoadBar", &frame, kCentre, {0, 0}, {760, 24}, Color{0.3f, 0.8f, 0.4f, 1});
    bar.type = engine::ui::Image::Type::Filled;
    bar.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    bar.setFillAmount(0);
    bar.setRaycastTarget(false);
    hard.loadBar = &bar;

    // The language buttons, each with the tick of its language, and the marker on the chosen one.
    GameObject& langs = rect(s, "BootLanguages", &hud, kBottom, {0, 70}, {420, 90}).gameObject();
    struct Lang {
        const char* name;
        void (Hard::*fn)();
        const char* method;
    };
    const Lang langList[3] = {{"LangPt", &Hard::Portugues, "Hard::Portugues"},
                              {"LangEn", &Hard::Ingles, "Hard::Ingles"},
                              {"LangEs", &Hard::Espanhol, "Hard::Espanhol"}};
    Hard* h = &hard;
    for (std::size_t k = 0; k < 3; ++k) {
        const Lang& l = langList[k];
        engine::ui::Button& b = button(s, l.name, &langs, kCentre, {-130.0f + 130.0f * static_cast<float>(k), 0}, {110, 70}, kButton,
                                       nullptr, flags[k]);
        b.onClick.bind(l.method, [h, fn = l.fn] { (h->*fn)(); });
        UI_BIND(b.onClick, h, Hard, Bip00);
        hard.set[k] = &b.gameObject().getComponent<engine::ui::Image>()->rectTransform();
        engine::ui::Image& tick = image(s, std::string(l.name) + "On", &b.gameObject(), kTopRight, {-12, -12}, {24, 24},
                                        Color{0.3f, 0.9f, 0.4f, 1}, "Tick");
        tick.setRaycastTarget(false);
        hard.packLing[k] = &tick.gameObject();
    }
    engine::ui::Image& marker = image(s, "LangMarker", &langs, kCentre, {-130, 0}, {120, 80}, Color{1, 0.85f, 0.2f, 0.6f}, "Frame");
    marker.setRaycastTarget(false);
    hard.set[9] = &marker.rectTransform();

    hard.tela = {rp, &welcome, &back.gameObject(), &frame, &langs};

    // The skip button.
    engine::ui::Button& skip = button(s, "SkipButton", &hud, kBottomRight, {-110, 70}, {160, 80}, kButton, nullptr, "SkipIcon");
    UI_BIND(skip.onClick, h, Hard, Pula);
    UI_BIND(skip.onClick, h, Hard, Bip00);
}

}  // namespace scenes
