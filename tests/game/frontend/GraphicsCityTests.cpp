#include <gtest/gtest.h>

#include <map>
#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/frontend/Grafico.h"
#include "game/frontend/Sombras.h"
#include "game/session/Menu.h"

using namespace engine;

// Through the pause menu's graphics button: the page shows without the backdrop, its buttons reach
// the sun, the engine and the scenery, and leaving the page lets the components go again.
TEST(GraphicsCity, GraphicsPageThroughThePauseMenu) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1.5f);
    EXPECT_EQ(Prefs::getInt("defGfx"), 1) << "the hold after the scene start ran the first-run save";
    EXPECT_EQ(Grafico::efe, 1);
    Light* sun = w.scene().findByName("Sun")->getComponent<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->shadows(), LightShadows::Hard) << "shadow preset 2";
    Renderer* block = w.scene().findByName("Block1")->getComponent<Renderer>();
    EXPECT_FALSE(block->shadowCasting()) << "scene shadows are off by default";

    // Every standing block is in exactly one of the seven lists; ground, roads and water in none.
    auto* sh = w.scene().findByName("SettingsPages")->getComponent<Sombras>();
    ASSERT_NE(sh, nullptr);
    std::map<const Renderer*, int> listed;
    for (const auto* list : {&sh->quadFront, &sh->quadBack, &sh->quadRight, &sh->quadLeft, &sh->quadUp, &sh->postLuz,
                             &sh->outros})
        for (const Renderer* r : *list) ++listed[r];
    int standing = 0;
    // The blocks, and those gathered into groups among them (the tree groups shown near them).
    std::vector<Transform*> pieces(w.scene().findByName("Blocks")->transform().children());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Transform* t = pieces[i];
        const Renderer* r = t->gameObject().getComponent<Renderer>();
        if (!r) {
            pieces.insert(pieces.end(), t->children().begin(), t->children().end());
            continue;
        }
        const bool stands = t->lossyScale().y >= 1;
        standing += stands;
        EXPECT_EQ(listed.count(r) ? listed[r] : 0, stands ? 1 : 0) << t->gameObject().name();
    }
    EXPECT_EQ(listed.size(), static_cast<std::size_t>(standing));
    EXPECT_FALSE(sh->quadUp.empty());
    EXPECT_FALSE(sh->outros.empty());

    w.press("@Menu::PauseOn");
    w.frames(1);
    w.press("@Menu::Options");
    w.frames(1);
    w.press("GraphicsButton");
    w.frames(1);
    EXPECT_TRUE(w.scene().findByName("PausePage6")->activeInHierarchy());
    EXPECT_FALSE(w.scene().findByName("PauseBackdrop")->activeSelf());
    EXPECT_EQ(w.scene().findByName("QualityValue")->getComponent<ui::Text>()->text(), "Alta");

    w.press("SombMais");
    w.press("AtivarSombras");
    w.press("FxMenos");
    w.press("FogMenos");
    w.frames(1);
    EXPECT_EQ(Grafico::somb, 3);
    EXPECT_FLOAT_EQ(QualitySettings::shadowDistance(), 64);
    EXPECT_TRUE(block->shadowCasting());
    EXPECT_EQ(Grafico::efe, 0);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_EQ(Prefs::getInt("shadCena"), 1);
    EXPECT_EQ(w.scene().findByName("SceneShadowsValue")->getComponent<ui::Text>()->text(), "Ligado");

    for (const char* back : {"BackButton6", "BackButton2", "ResumeButton"}) {
        w.press(back);
        w.frames(1);
    }
    w.seconds(1.5f);
    Grafico* g = nullptr;
    for (auto& o : w.scene().objects())
        if ((g = o->getComponent<Grafico>())) break;
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->enabled());
    EXPECT_FALSE(w.scene().findByName("SettingsPages")->getComponent<Sombras>()->enabled());

    // The next city scene loads what was stored.
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(0.5f);
    EXPECT_FALSE(RenderSettings::fog());
    EXPECT_TRUE(w.scene().findByName("Block1")->getComponent<Renderer>()->shadowCasting());
}
