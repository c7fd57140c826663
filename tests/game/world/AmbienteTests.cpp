// The city's sky presets: the random start, the step buttons and their timing, the label's language.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "TestWorld.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/world/Ambiente.h"

using namespace engine;

namespace {

struct SkyRig {
    TestWorld w;
    Ambiente* amb = nullptr;
    Light* luz = nullptr;
    ui::Text* txt = nullptr;
    ui::Image* img = nullptr;
    Transform* sol = nullptr;
    Transform* dirSol = nullptr;

    explicit SkyRig(std::uint64_t seed = 1) : w(seed) {
        GameObject& sun = w.create("Sun");
        luz = &sun.addComponent<Light>();
        sol = &sun.transform();
        dirSol = &w.create("SunHeading").transform();
        txt = &w.create("SkyLabel").addComponent<ui::Text>();
        txt->setText("template");
        img = &w.create("SkyButton").addComponent<ui::Image>();
        amb = &w.create("Ambiente").addComponent<Ambiente>();
        for (int k = 1; k <= Ambiente::kSkies; ++k) {
            const auto i = static_cast<std::size_t>(k);
            auto m = std::make_shared<SkyboxMaterial>();
            m->name = "Sky" + std::to_string(k);
            amb->ceu[i] = m;
            amb->corLuz[i] = Color{0.1f * k, 0, 0, 1};
            amb->fogCor[i] = Color{0, 0.1f * k, 0, 1};
            amb->spt[i] = ui::Sprite("Sky" + std::to_string(k));
        }
        amb->sol = sol;
        amb->luz = luz;
        amb->dirSol = dirSol;
        amb->img = img;
        amb->txt = txt;
        w.awake();
    }
    // The sky the scene shows: the drawn sky material's number.
    int shown() const {
        const SkyboxRef& m = RenderSettings::skyboxMaterial();
        return m ? std::stoi(m->name.substr(3)) : 0;
    }
};

}  // namespace

// Every city scene starts on one of the first six skies, each of them possible, never the seventh.
TEST(Ambiente, StartsOnARandomSkyOfTheFirstSix) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        SkyRig r(seed);
        ASSERT_GE(r.amb->sky(), 1);
        ASSERT_LE(r.amb->sky(), 6) << "seed " << seed;
        seen.insert(r.amb->sky());
    }
    EXPECT_EQ(seen.size(), 6u);
}

// A press shows its sky 0.1 s later (sky, picture, sun colour and turn, intensity, fog, label) and the
// ambient grey and the second sun direction 0.1 s after that.
TEST(Ambiente, APressAppliesTheSkyInTwoSteps) {
    SkyRig r;
    r.w.seconds(0.5f);
    while (r.amb->sky() != 6) {
        r.amb->CeuVai();
        r.w.seconds(0.3f);
    }
    RenderSettings::setAmbientLight(Color{0.2f, 0.2f, 0.2f, 1});
    r.amb->CeuVai();  // to 7
    EXPECT_EQ(r.amb->sky(), 7);
    EXPECT_EQ(r.shown(), 6) << "nothing changes at the press";
    r.w.seconds(0.12f);
    EXPECT_EQ(r.shown(), 7);
    EXPECT_EQ(r.img->sprite().name(), "Sky7");
    EXPECT_FLOAT_EQ(r.luz->color().r, 0.7f);
    EXPECT_FLOAT_EQ(RenderSettings::fogColor().g, 0.7f);
    EXPECT_EQ(r.txt->text(), "Céu 7");
    EXPECT_NEAR(r.luz->intensity(), 0.9f, 1e-6);
    const Vector3 sun = Quaternion::Euler(8.8f, -90.4f, 0) * Vector3{0, 0, 1};
    EXPECT_NEAR(Vector3::Distance(r.sol->forward(), sun), 0, 1e-4);
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight().r, 0.2f) << "the ambient light waits another 0.1 s";
    r.w.seconds(0.1f);
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight().r, 0.6f);
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight().b, 0.6f);
    EXPECT_NEAR(Vector3::Distance(r.dirSol->forward(), Quaternion::Euler(0, 90, 0) * Vector3{0, 0, 1}), 0, 1e-4);

    // Sky 1: its sun, intensity and grey; dirSol heads 215 + 180 = 35.
    r.amb->CeuVai();
    r.w.seconds(0.25f);
    EXPECT_EQ(r.shown(), 1);
    EXPECT_NEAR(r.luz->intensity(), 1.2f, 1e-6);
    EXPECT_FLOAT_EQ(RenderSettings::ambientLight().g, 0.5f);
    EXPECT_NEAR(Vector3::Distance(r.sol->forward(), Quaternion::Euler(46.8f, 212.4f, 0) * Vector3{0, 0, 1}), 0, 1e-4);
    EXPECT_NEAR(Vector3::Distance(r.dirSol->forward(), Quaternion::Euler(0, 35, 0) * Vector3{0, 0, 1}), 0, 1e-4);
}

// The buttons cycle through all seven: seven steps either way come back; 7 -> 1 and 1 -> 7.
TEST(Ambiente, SevenStepsComeBackAndTheEndsWrap) {
    SkyRig r;
    r.w.seconds(0.3f);
    for (int from = 1; from <= 7; ++from) {
        while (r.amb->sky() != from) r.amb->CeuVai();
        for (int k = 0; k < 7; ++k) r.amb->CeuVai();
        EXPECT_EQ(r.amb->sky(), from);
        for (int k = 0; k < 7; ++k) r.amb->CeuVem();
        EXPECT_EQ(r.amb->sky(), from);
    }
    while (r.amb->sky() != 7) r.amb->CeuVai();
    r.amb->CeuVai();
    EXPECT_EQ(r.amb->sky(), 1);
    r.amb->CeuVem();
    EXPECT_EQ(r.amb->sky(), 7);
    r.w.seconds(0.3f);
    EXPECT_EQ(r.shown(), 7) << "every sequence of the presses applied the sky current when it ran";
}

// Two presses within 0.1 s start two sequences; both apply the sky current when their steps run.
TEST(Ambiente, TheLastOfTwoQuickPressesWins) {
    SkyRig r;
    r.w.seconds(0.3f);
    const int start = r.amb->sky();
    r.amb->CeuVai();
    r.w.seconds(0.05f);
    r.amb->CeuVai();
    r.w.seconds(0.07f);  // the first press's sequence has run its first step
    const int two = (start + 1) % 7 + 1;
    EXPECT_EQ(r.shown(), two);
    r.w.seconds(0.3f);
    EXPECT_EQ(r.shown(), two);
    EXPECT_EQ(r.amb->sky(), two);
}

// The label follows the language at each refresh; the sky stays; another language value leaves the
// label as it was.
TEST(Ambiente, TheLabelFollowsTheLanguage) {
    SkyRig r;
    r.w.seconds(0.3f);
    const int sky = r.amb->sky();
    const struct {
        int ling;
        const char* word;
    } cases[] = {{1, "Sky "}, {2, "Cielo "}, {0, "Céu "}};
    for (const auto& c : cases) {
        GamePlay::ling = c.ling;
        r.amb->RefreshSky();
        r.w.seconds(0.12f);
        EXPECT_EQ(r.txt->text(), c.word + std::to_string(sky));
        EXPECT_EQ(r.amb->sky(), sky);
    }
    GamePlay::ling = 3;
    r.amb->RefreshSky();
    r.w.seconds(0.12f);
    EXPECT_EQ(r.txt->text(), "Céu " + std::to_string(sky));
    GamePlay::ling = 0;
}
