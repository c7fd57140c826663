// The shop and line upgrade, and the kite editor.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/kite/Pipa.h"
#include "game/session/Compra.h"
#include "game/session/Editpip.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"

using namespace engine;

namespace {

// The shop with its pages, the buy button, the texts, the reel lists and the two clips.
struct ShopRig {
    TestWorld w;
    Compra* shop;
    std::vector<GameObject*> pages;
    ui::Button* buy;
    ui::Text* price;
    ui::Text* strength;
    AudioSource* aud;
    AudioClipRef refused = AudioClip::make("Refused", 0.3f);
    AudioClipRef bought = AudioClip::make("Bought", 0.3f);
    MaterialRef reel = Material::create("Reel");
    GameObject* editorPanel;
    SkinnedMeshRenderer* plain;

    ShopRig() {
        Locale::set("C");
        auto& g = w.create("Shop");
        shop = &g.addComponent<Compra>();
        for (int k = 0; k <= 5; ++k) pages.push_back(&w.create("Page" + std::to_string(k)));
        shop->packLj = pages;
        buy = &w.create("Buy").addComponent<ui::Button>();
        shop->btnCompra = buy;
        shop->buyPack = {nullptr, nullptr, nullptr, nullptr, &w.create("BuyPanel")};
        auto text = [&](const char* n) { return &w.create(n).addComponent<ui::Text>(); };
        price = text("Price");
        strength = text("Strength");
        shop->info = {text("Notice"), text("Upgrade"), price};
        shop->hpLinha = strength;
        aud = &g.addComponent<AudioSource>();
        shop->aud = aud;
        shop->som = {refused, bought};
        shop->myCarr = reel;
        shop->carrRaw.assign(9, nullptr);
        shop->texCarr.assign(9, Tag());
        shop->texRawCarr.assign(9, Tag());
        for (int k = 0; k <= 8; ++k) {
            shop->carrRaw[static_cast<std::size_t>(k)] = &w.create("Reel" + std::to_string(k)).addComponent<ui::RawImage>();
            shop->carrRaw[static_cast<std::size_t>(k)]->setTexture(Tag("ReelPic" + std::to_string(k)));
            shop->texCarr[static_cast<std::size_t>(k)] = Tag("ReelTex" + std::to_string(k));
            shop->texRawCarr[static_cast<std::size_t>(k)] = Tag("ReelPic" + std::to_string(k));
        }
        editorPanel = &w.create("EditorPanel");
        shop->editor = editorPanel;
        plain = &w.create("Plain").addComponent<SkinnedMeshRenderer>();
        shop->pipaOri = plain;
        shop->fnd = &w.create("Backdrop");
        w.awake();
    }

    // In a shop zone with the inventory open, the line page shown.
    void enterShop(int hpSave, float din) {
        Invent::areaBuy = 1;
        Invent::open = true;
        Invent::hpSave = hpSave;
        Menu::din = din;
        shop->LinEdit();
    }

    std::size_t shots() const { return aud->oneShotCount(); }
    const AudioClipRef& lastClip() const {
        const auto& s = aud->oneShots();
        std::size_t best = 0;
        for (std::size_t i = 1; i < s.size(); ++i)
            if (s[i].id > s[best].id) best = i;
        return s[best].clip;
    }
};

}  // namespace

TEST(ShopLadder, PricesAtEachStepAndNothingAboveTheTop) {
    const struct {
        int hp;
        float price;
    } cases[] = {{0, 10},   {100, 10}, {124, 10}, {125, 20}, {149, 20}, {150, 30}, {174, 30}, {175, 40}, {199, 40},
                 {200, 50}, {224, 50}, {225, 60}, {249, 60}, {250, 70}, {274, 70}, {275, 80}, {299, 80}, {300, 90},
                 {319, 90}, {320, 100}, {340, 100}, {341, 0}, {1000, 0}};
    for (const auto& c : cases) EXPECT_EQ(Compra::ladderPrice(c.hp), c.price) << c.hp;
}

// The first shop step still shows the price of 0 it started with; a purchase then raises the
// strength at once, takes the money 0.2 s later and stores both together; the next step costs 20.
TEST(Shop, PurchaseTakesItsPriceAndStoresStrengthAndMoneyTogether) {
    ShopRig r;
    r.enterShop(124, 10);
    r.w.steps(1);
    EXPECT_TRUE(Compra::open);
    EXPECT_EQ(r.price->text(), "$0.00");
    EXPECT_EQ(r.strength->text(), "124%");
    EXPECT_TRUE(r.buy->interactable());
    r.w.steps(1);
    EXPECT_EQ(r.price->text(), "$10.00");

    const std::size_t before = r.shots();
    r.shop->Comprando();
    EXPECT_EQ(Invent::hpSave, 125);
    EXPECT_FLOAT_EQ(Menu::din, 10);
    EXPECT_EQ(r.shots(), before + 1);
    EXPECT_EQ(r.lastClip(), r.bought);
    r.shop->Comprando();  // within the 0.4 s lock: ignored, silent
    EXPECT_EQ(r.shots(), before + 1);
    EXPECT_EQ(Invent::hpSave, 125);

    r.w.seconds(0.25f);
    EXPECT_FLOAT_EQ(Menu::din, 0);
    EXPECT_EQ(Prefs::getInt("hpSave"), 125);
    EXPECT_FLOAT_EQ(Prefs::getFloat("din"), 0);
    EXPECT_FLOAT_EQ(r.shop->price(), 20);
    r.w.seconds(0.3f);
    EXPECT_FALSE(r.shop->purchaseRunning());
}

// Refusals: too little money, the top of the ladder (where the price would stay at its last value
// or 0 and upgrades would be free), and a shop that has not priced the next step yet.
TEST(Shop, RefusesWithTheRefusedClipAndChangesNothing) {
    const struct {
        int hp;
        float din;
        int pricedSteps;
    } cases[] = {{124, 9, 2}, {200, 49.5f, 2}, {340, 99, 2}, {341, 5000, 2}, {500, 5000, 2}, {124, 5000, 0}};
    for (const auto& c : cases) {
        ShopRig r;
        r.enterShop(c.hp, c.din);
        r.w.steps(c.pricedSteps);
        const std::size_t before = r.shots();
        r.shop->Comprando();
        EXPECT_EQ(r.shots(), before + 1) << c.hp;
        EXPECT_EQ(r.lastClip(), r.refused) << c.hp;
        EXPECT_FALSE(r.shop->purchaseRunning()) << c.hp;
        r.w.seconds(0.5f);
        EXPECT_EQ(Invent::hpSave, c.hp);
        EXPECT_FLOAT_EQ(Menu::din, c.din);
        EXPECT_FALSE(Prefs::hasKey("hpSave"));
    }
}

// At 340 the last step is sold for 100; the strength 341 that follows is never sold, however rich.
TEST(Shop, TheLastStepIsSoldThenTheCapHolds) {
    ShopRig r;
    r.enterShop(340, 1000);
    r.w.steps(2);
    r.shop->Comprando();
    r.w.seconds(0.5f);
    EXPECT_EQ(Invent::hpSave, 341);
    EXPECT_FLOAT_EQ(Menu::din, 900);
    for (int i = 0; i < 3; ++i) {
        r.shop->Comprando();
        r.w.seconds(0.5f);
    }
    EXPECT_EQ(Invent::hpSave, 341);
    EXPECT_FLOAT_EQ(Menu::din, 900);
}

// Reopening the line page just before a purchase must not free the purchase lock early: the second
// press comes after the page's load would have ended and before the first purchase paid.
TEST(Shop, LinePageLoadKeepsThePurchaseLock) {
    ShopRig r;
    r.enterShop(100, 15);
    r.w.steps(2);
    r.shop->LinEdit();
    r.w.seconds(0.1f);
    r.shop->Comprando();
    EXPECT_EQ(Invent::hpSave, 101);
    r.w.seconds(0.22f);  // past the page load's 0.3 s, before the first purchase's 0.4 s
    ASSERT_TRUE(r.shop->purchaseRunning());
    r.shop->Comprando();
    r.w.seconds(1.0f);
    EXPECT_EQ(Invent::hpSave, 101);
    EXPECT_FLOAT_EQ(Menu::din, 5);
}

TEST(Shop, BuyOnlyOnTheLinePageAndTheNoticeOutsideTheShop) {
    ShopRig r;
    r.enterShop(124, 100);
    r.w.steps(2);
    r.shop->CarrEdit();
    r.w.steps(1);
    EXPECT_FALSE(r.buy->interactable());
    EXPECT_EQ(r.shop->info[0]->text(), "Nada para comprar aqui no momento");
    r.shop->Comprando();
    r.w.seconds(0.5f);
    EXPECT_EQ(Invent::hpSave, 124);

    // Outside the shop the line page shows the notice instead of the purchase panel.
    Invent::areaBuy = 0;
    r.shop->LinEdit();
    r.w.steps(1);
    EXPECT_FALSE(Compra::open);
    EXPECT_FALSE(r.shop->buyPack[4]->activeSelf());
    EXPECT_EQ(r.shop->info[0]->text(), "Melhorar % na Loja");
}

TEST(Shop, TabsSetTheTitanFlagAndThePreview) {
    ShopRig r;
    const struct {
        void (Compra::*tab)();
        int page;
        int titan;  // -1: unchanged
        bool plainShown;
        bool editorShown;
    } cases[] = {{&Compra::Titan, 2, 1, false, false},  {&Compra::PipaEdit, 0, 0, false, true},
                 {&Compra::Titan, 2, 1, false, false},  {&Compra::RabiInv, 3, -1, false, false},
                 {&Compra::LinEdit, 4, -1, false, false}, {&Compra::CarrEdit, 5, -1, false, false},
                 {&Compra::PipasEx, 1, 0, true, false}, {&Compra::RaiaEdit, 0, 0, false, true}};
    int titan = Pipa::titan;
    for (const auto& c : cases) {
        (r.shop->*c.tab)();
        if (c.titan >= 0) titan = c.titan;
        EXPECT_EQ(Pipa::titan, titan) << c.page;
        for (int k = 0; k <= 5; ++k) EXPECT_EQ(r.pages[static_cast<std::size_t>(k)]->activeSelf(), k == c.page) << c.page << " " << k;
        EXPECT_EQ(r.plain->enabled(), c.plainShown) << c.page;
        EXPECT_EQ(r.editorPanel->activeSelf(), c.editorShown) << c.page;
    }
    // Launch and close keep the line and reel pages as they were.
    r.shop->LinEdit();
    r.shop->SoltarFechar();
    EXPECT_TRUE(r.pages[0]->activeSelf());
    EXPECT_TRUE(r.pages[4]->activeSelf());
}

// A reel choice is stored and comes back when the line page opens; a stored choice the scene has no
// reel for reads as the look before any choice.
TEST(Shop, ReelChoiceIsStoredAndReapplied) {
    {
        ShopRig r;
        r.shop->Carr05();
        r.shop->MontaCarr();
        r.w.seconds(0.4f);
        EXPECT_EQ(Prefs::getInt("carrTex"), 5);
        EXPECT_EQ(r.reel->mainTexture(), "ReelTex5");
        r.reel->setMainTexture("Other");
        r.shop->LinEdit();
        EXPECT_EQ(r.shop->loadedReel(), 5);
        r.w.seconds(0.25f);
        EXPECT_EQ(r.reel->mainTexture(), "ReelTex5");
        EXPECT_EQ(r.shop->carrRaw[0]->texture(), Tag("ReelPic5"));
    }
    for (int stored : {99, -3}) {
        ShopRig r;
        Prefs::setInt("carrTex", stored);
        r.shop->LinEdit();
        EXPECT_EQ(r.shop->loadedReel(), 0);
        r.w.seconds(0.25f);
        EXPECT_EQ(r.reel->mainTexture(), "ReelTex0");
    }
}

// --- Kite editor ---------------------------------------------------------------------------------

namespace {

struct EditorRig {
    TestWorld w;
    Editpip* ed;
    std::array<SkinnedMeshRenderer*, 5> skins{};  // standard, its back, nose, raia, its back
    MaterialRef matPip = Material::create("Pip");
    MaterialRef matBic = Material::create("Bic");
    SkinnedMeshRenderer* plain;

    EditorRig() { build(); }

    void build() {
        auto& g = w.create("Editor");
        ed = &g.addComponent<Editpip>();
        ed->sli.assign(13, nullptr);
        for (int k = 1; k <= 12; ++k) {
            auto& s = w.create("Slider" + std::to_string(k)).addComponent<ui::Slider>();
            s.setMaxValue(100);
            ed->sli[static_cast<std::size_t>(k)] = &s;
        }
        for (auto& s : skins) s = &w.create("Skin").addComponent<SkinnedMeshRenderer>(PrimitiveMesh::Kite, 10);
        ed->pipaSkin = skins[0];
        ed->vPipaSkin = skins[1];
        ed->ePipaSkin = skins[2];
        ed->raiaSkin = skins[3];
        ed->vRaiaSkin = skins[4];
        plain = &w.create("Plain").addComponent<SkinnedMeshRenderer>();
        plain->setEnabled(false);
        ed->pipaOri = plain;
        ed->slotRaw.assign(13, nullptr);
        for (int k = 1; k <= 12; ++k) ed->slotRaw[static_cast<std::size_t>(k)] = &w.create("Print").addComponent<ui::RawImage>();
        ed->tex.assign(109, Tag());
        for (int t = 1; t <= 108; ++t) ed->tex[static_cast<std::size_t>(t)] = Tag("Print" + std::to_string(t));
        ed->matPip = matPip;
        ed->matBic = matBic;
        ed->essaCam = &w.create("EditCam").addComponent<Camera>();
        ed->camEdit = &ed->essaCam->transform();
        ed->fundo = &w.create("Backdrop").transform();
        ed->prGo = {&w.create("PreviewStd"), &w.create("PreviewRaia")};
        ed->grupoSli = {&w.create("GroupStd"), &w.create("GroupRaia")};
        w.awake();
    }
    float slider(int k) const { return ed->sli[static_cast<std::size_t>(k)]->value(); }
    void setSlider(int k, float v) { ed->sli[static_cast<std::size_t>(k)]->setValue(v); }
    Tag print(int button) const { return ed->slotRaw[static_cast<std::size_t>(button)]->texture(); }
};

}  // namespace

// The twelve shapes survive a restart: the values stored while editing load into the sliders of a new
// editor, and each set's meshes take them (with their complements) once that set is edited.
TEST(KiteEditor, StoredShapesComeBackAfterAReload) {
    const float values[13] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 15, 25, 35};
    EditorRig r;
    r.ed->setEnabled(true);
    for (int k = 1; k <= 12; ++k) r.setSlider(k, values[k]);
    r.w.frames(1);  // standard set: sliders 1..7 stored, the raia ones not yet
    EXPECT_FLOAT_EQ(Prefs::getFloat("baixoInt"), 70);
    EXPECT_FALSE(Prefs::hasKey("centerUp"));
    r.ed->RaiaEdit();
    r.w.frames(1);
    EXPECT_FLOAT_EQ(Prefs::getFloat("tomahawk"), 35);
    r.ed->gameObject().setActive(false);

    // A new run on the same store: the file is written and read back, and a new editor loads it.
    Prefs::close();
    Prefs::open(r.w.dataDir());
    r.build();
    for (int k = 1; k <= 12; ++k) EXPECT_FLOAT_EQ(r.slider(k), values[k]) << k;
    EXPECT_EQ(r.skins[0]->getBlendShapeWeight(1), 0);  // nothing applied before the first frame
    r.ed->setEnabled(true);
    r.w.frames(1);
    auto* std0 = r.ed->pipaSkin;
    auto* std1 = r.ed->vPipaSkin;
    EXPECT_FLOAT_EQ(std1->getBlendShapeWeight(9), 10);
    EXPECT_FLOAT_EQ(r.ed->ePipaSkin->getBlendShapeWeight(1), 10);
    for (auto* m : {std0, std1}) {
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(1), 20);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(2), 80);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(3), 30);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(4), 40);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(5), 50);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(6), 50);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(7), 60);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(8), 70);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(0), 0);  // the flex weight is the kite body's
    }
    EXPECT_FLOAT_EQ(r.ed->raiaSkin->getBlendShapeWeight(1), 0);  // raia set not edited yet
    r.ed->RaiaEdit();
    r.w.frames(1);
    for (auto* m : {r.ed->raiaSkin, r.ed->vRaiaSkin}) {
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(1), 80);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(2), 20);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(3), 90);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(4), 15);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(5), 25);
        EXPECT_FLOAT_EQ(m->getBlendShapeWeight(6), 35);
    }
    EXPECT_TRUE(r.ed->prGo[1]->activeSelf());
    EXPECT_FALSE(r.ed->prGo[0]->activeSelf());
}

TEST(KiteEditor, FirstRunComplementsAndTheOtherSetStaysUntouched) {
    EditorRig r;
    r.ed->setEnabled(true);
    r.w.frames(1);
    EXPECT_FLOAT_EQ(r.ed->pipaSkin->getBlendShapeWeight(2), 100);
    EXPECT_FLOAT_EQ(r.ed->pipaSkin->getBlendShapeWeight(6), 100);
    EXPECT_FLOAT_EQ(r.ed->cimaDown, 100);
    // A raia slider moved while the standard set is edited changes and stores nothing.
    r.setSlider(9, 55);
    r.w.frames(2);
    EXPECT_FLOAT_EQ(r.ed->raiaSkin->getBlendShapeWeight(3), 0);
    EXPECT_FALSE(Prefs::hasKey("centerLarg"));
    // Disabled, it writes nothing.
    r.ed->setEnabled(false);
    r.setSlider(1, 77);
    r.w.frames(2);
    EXPECT_FLOAT_EQ(Prefs::getFloat("bico"), 0);
}

TEST(KiteEditor, PrintPagesWrapAndAPrintGoesOnBothMaterials) {
    EditorRig r;
    EXPECT_EQ(r.ed->packTex, 2);
    EXPECT_EQ(r.print(1), Tag("Print25"));
    EXPECT_EQ(r.print(12), Tag("Print36"));
    r.ed->EstLeft();
    r.ed->EstLeft();
    EXPECT_EQ(r.print(1), Tag("Print1"));
    r.ed->EstLeft();
    EXPECT_EQ(r.ed->packTex, 8);
    EXPECT_EQ(r.print(1), Tag("Print97"));
    EXPECT_EQ(r.print(12), Tag("Print108"));
    r.ed->EstRight();
    EXPECT_EQ(r.ed->packTex, 0);
    r.ed->Est07();
    EXPECT_EQ(r.matPip->mainTexture(), "Print7");
    EXPECT_EQ(r.matBic->mainTexture(), "Print7");
    EXPECT_FALSE(Prefs::hasKey("escolha"));
    r.ed->packTex = 9;  // not a page: the arrows do nothing
    r.ed->EstRight();
    EXPECT_EQ(r.ed->packTex, 9);
    EXPECT_EQ(r.print(1), Tag("Print1"));
}

// The titan framing pulses with the clock seconds when the pulsing object is shown.
TEST(KiteEditor, TitanFramingPulsesWithTheClock) {
    EditorRig r;
    auto& pulse = r.w.create("TitanPage");
    r.ed->pack = {nullptr, nullptr, &pulse};
    r.ed->setEnabled(true);
    Pipa::titan = 1;
    Menu::clockS = 2;
    r.w.frames(300);
    EXPECT_NEAR(r.ed->essaCam->orthographicSize(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(r.ed->fundo->localScale().x, 0.9f);
    Menu::clockS = 3;
    r.w.frames(300);
    EXPECT_NEAR(r.ed->essaCam->orthographicSize(), 1.2f, 1e-3f);
    pulse.setActive(false);
    r.w.frames(1);
    EXPECT_FLOAT_EQ(r.ed->essaCam->orthographicSize(), 1.1f);
    // The plain model shown wins over the set's framing.
    Pipa::titan = 0;
    r.plain->setEnabled(true);
    r.w.frames(1);
    EXPECT_EQ(r.ed->camEdit->localPosition(), (Vector3{1.24f, -2, -0.08f}));
}
