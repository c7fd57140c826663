#pragma once
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace engine {
class AudioSource;
class GameObject;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The boot screen: reports the device (processor count, frequency, memory, each with a low, middle or
// high rating picture), takes the language, and moves through its two pages over 25 seconds of game
// time (the skip button shortens this) before it loads the start screen "IniTela".
class Hard : public engine::Behaviour {
public:
    // Scene references (any may be left null).
    engine::ui::Image* loadBar = nullptr;              // the progress bar; runs only while enabled
    std::array<engine::GameObject*, 5> tela{};         // [0], [1] the two pages; all five hidden on leaving
    std::array<engine::ui::Text*, 3> valor{};          // processor count, frequency (MHz), memory (MB)
    std::array<engine::ui::Text*, 4> txt{};            // [0] heading, [1..3] the values' captions
    std::array<engine::ui::Image*, 3> nota{};          // the three rating pictures
    std::array<engine::ui::Sprite, 3> spt{};           // rating sprites: low, middle, high
    std::array<engine::GameObject*, 6> packLing{};     // [k] and [k + 3] shown for language k
    std::array<engine::ui::RectTransform*, 10> set{};  // [0..2] one per language, [9] the marker
    engine::AudioSource* aud = nullptr;
    std::array<engine::AudioClipRef, 1> som{};         // [0] the button sound

    // Rating bounds: a value from `middle` on rates middle, from `high` on high, below low.
    struct Bounds {
        int middle, high;
    };
    static constexpr Bounds kCores{4, 7};
    static constexpr Bounds kMhz{1400, 1900};
    static constexpr Bounds kMemoryMb{2200, 3600};
    // 0 low, 1 middle, 2 high.
    static int rating(int value, Bounds b) { return value >= b.high ? 2 : value >= b.middle ? 1 : 0; }

    // Buttons.
    void Pula();
    void Portugues();
    void Ingles();
    void Espanhol();
    void Bip00();

    float progress() const { return timeGo; }

    void update() override;
    void describe(std::string& out) const override;

private:
    void GoStart();
    void chooseLanguage(int lang);

    float timeGo = 0;  // 0 .. 1 through the two pages
    // The device values the labels were last written for (formatting only on a change).
    std::array<int, 3> shown_{-1, -1, -1};
};
