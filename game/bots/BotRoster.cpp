#include "game/bots/BotRoster.h"

#include "game/session/Menu.h"

namespace {

using P = RandPub;
constexpr float kCityGround = 21.0f;

// clang-format off
// One row per bot id. Everything in which two bots differ is here and nowhere else.
const BotSettings kRows[] = {
//  id  tag    group           odd    landed clone    caught clone   parking spot           ground       attack hp lo hi  rel    loose tumble              dropped tumble           tear  spin pull/idle  skin   hair   cl0    cl1    carFx  lineCol flyer
    {1, "B01", BotGroup::A,    true,  "B01PipClone", "B01CloneAp", {561, 34, 106.2f}, kCityGround, 18, 90, 110, false, {P::P45, P::P180, P::P45, 0.6f}, {P::P45, P::P360, P::P90, 0.8f}, 1.2f, 800, 400, true,  true,  true,  true,  true,  true,  true},
    {2, "B02", BotGroup::B,    false, "B02PipClone", "B02CloneAp", {562, 34, 106.2f}, kCityGround, 20, 90, 110, false, {P::P180, P::P90, P::P45, 0.4f}, {P::P45, P::P180, P::P45, 0.6f}, 1.4f, 600, 300, true,  true,  true,  false, true,  false, true},
    {3, "B03", BotGroup::B,    true,  "B03PipClone", "B03CloneAp", {563, 34, 106.2f}, kCityGround, 22, 90, 110, false, {P::P90, P::P180, P::P360, 0.6f}, {P::P90, P::P360, P::P90, 0.8f}, 1.6f, 500, 200, true,  true,  true,  false, true,  false, true},
    {4, "B04", BotGroup::B,    false, "B04PipClone", "B04CloneAp", {564, 34, 106.2f}, kCityGround, 16, 90, 110, false, {P::P45, P::P360, P::P90, 0.8f}, {P::P45, P::P360, P::P90, 0.8f}, 1.8f, 700, 400, true,  true,  true,  true,  true,  true,  true},
    {5, "B05", BotGroup::B,    true,  "B05PipClone", "B05CloneAp", {565, 34, 106.2f}, kCityGround, 16, 80, 110, false, {P::P45, P::P360, P::P90, 0.8f}, {P::P90, P::P180, P::P45, 0.8f}, 2.0f, 600, 200, true,  false, true,  false, true,  true,  true},
    {6, "B06", BotGroup::C,    false, "B06PipClone", "B06CloneAp", {566, 34, 106.2f}, kCityGround, 20, 90, 110, false, {P::P90, P::P360, P::P45, 0.8f}, {P::P45, P::P360, P::P90, 0.8f}, 1.2f, 600, 300, false, false, false, false, true,  true,  true},
    {7, "B07", BotGroup::B,    true,  "B07PipClone", "B07CloneAp", {567, 34, 106.2f}, kCityGround, 20, 80, 110, false, {P::P90, P::P360, P::P90, 0.8f}, {P::P90, P::P360, P::P45, 0.8f}, 1.4f, 700, 300, false, false, false, false, true,  true,  true},
    {8, "B08", BotGroup::C,    false, "B08PipClone", "B08CloneAp", {568, 34, 106.2f}, kCityGround, 20, 80, 110, false, {P::P45, P::P180, P::P45, 0.8f}, {P::P90, P::P180, P::P90, 0.8f}, 1.6f, 800, 400, false, false, false, false, true,  true,  true},
    {9, "B09", BotGroup::B,    true,  "B09PipClone", "B09CloneAp", {569, 34, 106.2f}, kCityGround, 20, 80, 110, false, {P::P90, P::P360, P::P45, 0.8f}, {P::P45, P::P360, P::P90, 0.8f}, 1.8f, 600, 400, false, false, false, false, false, true,  true},
    {10, "B10", BotGroup::C,   false, "B10PipClone", "B10CloneAp", {570, 34, 106.2f}, kCityGround, 20, 80, 110, false, {P::P45, P::P360, P::P90, 0.8f}, {P::P45, P::P360, P::P45, 0.8f}, 2.0f, 800, 400, false, false, false, false, false, true,  true},
    // The duel opponent: permission drawn in [0, 5) only during a duel (see Menu), strength around the
    // player's, never caught, no flyer character. Its kite lands on the city's streets like every
    // other (a kite lost outside the duel's respawn would otherwise sink through the ground), and its
    // clone parks beside the city bots' when it falls below them.
    {12, "Pro", BotGroup::Duel, false, "",           "",           {572, 34, 106.2f}, kCityGround, 18, -8, 8,   true,  {P::P45, P::P180, P::P45, 0.6f}, {P::P45, P::P180, P::P45, 0.0f}, 0.0f, 0,   0,   false, false, false, false, false, true,  false},
};
// clang-format on

static_assert(sizeof(kRows) / sizeof(kRows[0]) == bots::kIds.size());

// Row index by id, for the two unused ids (0, 11) the duel row.
constexpr int rowOf(int id) { return id >= 1 && id <= 10 ? id - 1 : 10; }

const std::array<engine::Tag, 11>& tags() {
    static const std::array<engine::Tag, 11> t = [] {
        std::array<engine::Tag, 11> out;
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = engine::Tag(kRows[i].tag);
        return out;
    }();
    return t;
}

}  // namespace

namespace bots {

const BotSettings& settings(int id) { return kRows[rowOf(id)]; }

const engine::Tag& tagOf(int id) { return tags()[static_cast<std::size_t>(rowOf(id))]; }

int idFromTag(const engine::Tag& tag) {
    if (tag.empty()) return 0;
    const auto& t = tags();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i] == tag) return kRows[i].id;
    return 0;
}

float publisherValue(RandPub p) {
    switch (p) {
        case RandPub::P45: return Menu::rand45g;
        case RandPub::P90: return Menu::rand90g;
        case RandPub::P180: return Menu::rand180g;
        case RandPub::P360: return Menu::rand360g;
    }
    return 0;
}

int idFromTag(std::string_view tag) {
    for (const auto& r : kRows)
        if (tag == r.tag) return r.id;
    return 0;
}

}  // namespace bots
