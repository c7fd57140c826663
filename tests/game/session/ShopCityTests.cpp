// The shop, the editor, the tutorial, the dressing room and the console in the real city scene.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Compra.h"
#include "game/session/DevTest.h"
#include "game/session/Editpip.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Persona.h"
#include "game/session/Tuto.h"

using namespace engine;

namespace {

// Clicks the button on the named object, as a pointer would.
void click(TestWorld& w, const char* object) {
    GameObject* g = w.scene().findByName(object);
    ASSERT_TRUE(g) << object;
    auto* b = g->getComponent<ui::Button>();
    ASSERT_TRUE(b) << object;
    EXPECT_TRUE(b->scriptPress()) << object;
}

template <class T>
T* component(TestWorld& w, const char* object) {
    GameObject* g = w.scene().findByName(object);
    EXPECT_TRUE(g) << object;
    return g ? g->getComponent<T>() : nullptr;
}

}  // namespace

// In a shop zone the kite button opens the line page as a live shop; a purchase raises the bought
// strength and takes its price; the kite editor stores a moved slider; the launch shows the tutorial.
TEST(ShopCity, BuyEditAndLaunch) {
    TestWorld w;
    Locale::set("C");
    Prefs::setInt("hpSave", 124);
    Prefs::setFloat("din", 35);
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1.6f);
    ASSERT_EQ(Invent::hpSave, 124);

    Invent::areaBuy = 1;  // standing in the shop zone
    w.press("@MovPlayer::InventOn");
    w.steps(2);
    EXPECT_TRUE(Compra::open);
    GameObject* linePage = w.scene().findByName("ShopPageLine");
    ASSERT_TRUE(linePage);
    EXPECT_TRUE(linePage->activeSelf());
    EXPECT_EQ(component<ui::Text>(w, "ShopPrice")->text(), "$10.00");
    EXPECT_EQ(component<ui::Text>(w, "LineStrength")->text(), "124%");
    w.press("@Compra::Comprando");
    EXPECT_EQ(Invent::hpSave, 125);
    w.seconds(0.5f);
    EXPECT_FLOAT_EQ(Menu::din, 25);
    EXPECT_EQ(Prefs::getInt("hpSave"), 125);
    EXPECT_FLOAT_EQ(Prefs::getFloat("din"), 25);

    // Out of the shop zone the kite button starts kite mode and opens the kite editor page; a moved
    // slider is stored.
    w.press("@Invent::FechaInv");
    Invent::areaBuy = 0;
    w.steps(2);
    w.press("@MovPlayer::InventOn");
    EXPECT_EQ(MovPlayer::movAct, 1);
    EXPECT_TRUE(w.scene().findByName("ShopPageEditor")->activeSelf());
    Editpip* ed = w.scene().findComponent<Editpip>();
    ASSERT_TRUE(ed);
    EXPECT_TRUE(ed->enabled());
    w.steps(1);  // the screen shows at the inventory's next step
    w.press("@Editpip::AjusteEdit");
    w.frames(1);
    component<ui::Slider>(w, "EditorSlider_cimaUp")->setValue(40);
    w.frames(2);
    EXPECT_FLOAT_EQ(Prefs::getFloat("cimaUp"), 40);

    // The first launch shows the tutorial overlay; the screen closing stops the shop and the editor.
    w.press("@Invent::InvReady");
    EXPECT_FALSE(Compra::open);
    EXPECT_FALSE(ed->enabled());
    EXPECT_EQ(Menu::tuto, 1);
    Tuto* tuto = w.scene().findComponent<Tuto>();
    ASSERT_TRUE(tuto);
    EXPECT_TRUE(tuto->enabled());
    w.frames(2);
    EXPECT_TRUE(w.scene().findByName("TutoOverlay")->activeSelf());
    w.press("@Tuto::FechaTuto");
    w.seconds(1.5f);
    EXPECT_EQ(Menu::tuto, 0);
    EXPECT_FALSE(w.scene().findByName("TutoOverlay")->activeSelf());
}

// The dressing room opens on its button, flies the camera and closes from its panel; a stored
// clothing type out of range reads as 0.
TEST(ShopCity, DressingRoomOpensAndCloses) {
    TestWorld w;
    Prefs::setInt("prima", 1);
    Prefs::setInt("camisaTipo", 99);
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(1.6f);
    Persona* room = w.scene().findComponent<Persona>();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->camisaTipo, 0);
    EXPECT_FALSE(room->enabled());  // switched off a second after the start
    EXPECT_TRUE(w.scene().findByName("BareTorso_0")->activeSelf());

    w.press("@Save::Personaliza");
    EXPECT_TRUE(room->enabled());
    EXPECT_TRUE(room->persoPack->activeSelf());
    w.press("@Persona::CamisaSet");
    w.frames(1);  // the type steps show for the clothing categories
    w.press("@Persona::MudaVai");
    w.seconds(1.0f);
    EXPECT_EQ(Prefs::getInt("camisaTipo"), 1);
    EXPECT_FALSE(w.scene().findByName("BareTorso_0")->activeSelf());
    EXPECT_FLOAT_EQ(room->camP->fieldOfView(), 40);
    click(w, "DressClose");
    w.seconds(0.5f);
    EXPECT_FALSE(room->enabled());
    EXPECT_FLOAT_EQ(room->camP->fieldOfView(), 60);
}

// Five presses of the hidden target show the console button; it opens the console; a teleport moves
// the player and the acknowledgement closes the console again.
TEST(ShopCity, ConsoleTeleport) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("DedaW01"));
    w.seconds(3.5f);
    GameObject* button = w.scene().findByName("ConsoleButton");
    ASSERT_TRUE(button);
    for (int i = 0; i < 5; ++i) w.press("@Menu::ConsoleOn");
    EXPECT_TRUE(button->activeSelf());
    w.press("@Menu::DevOn");
    auto* field = component<ui::InputField>(w, "ConsoleField");
    ASSERT_TRUE(field);
    EXPECT_TRUE(w.scene().findByName("ConsolePanel")->activeSelf());
    GameObject* target = w.scene().findByName("AreaResp05");
    ASSERT_TRUE(target);
    target->transform().setPosition(target->transform().position() + Vector3{6, 0, 0});
    field->setText("05");
    w.frames(3);
    GameObject* player = w.scene().findByName("Player");
    EXPECT_LT((player->transform().position() - target->transform().position()).magnitude(), 0.5f);
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(w.scene().findByName("ConsolePanel")->activeSelf());
    w.seconds(0.2f);
    EXPECT_EQ(Menu::movOff, 0);
}
