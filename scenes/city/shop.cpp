// The shop and the tabs of the kite inventory screen (the editor, extra kites, titan, tail, line and
// reel pages, the line upgrade with its buy panel, the line and reel colours and the reel textures),
// the kite preview the pages switch, and the tutorial overlay of the first launch.
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/kite/Linha.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Tuto.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

namespace {

const Color kShopPage{0.05f, 0.08f, 0.12f, 0.7f};

// The colours of the line and the reel, 1..12 (slot 0 unused).
const Color kColours[13] = {{1, 1, 1, 1},           {1, 1, 1, 1},       {0.1f, 0.1f, 0.1f, 1}, {0.9f, 0.1f, 0.1f, 1},
                            {1, 0.5f, 0.1f, 1},     {1, 0.9f, 0.1f, 1}, {0.2f, 0.8f, 0.2f, 1}, {0.1f, 0.6f, 0.9f, 1},
                            {0.2f, 0.2f, 0.8f, 1},  {0.6f, 0.2f, 0.8f, 1}, {1, 0.5f, 0.8f, 1}, {0.5f, 0.3f, 0.1f, 1},
                            {0.6f, 0.6f, 0.6f, 1}};

// Shop labels are centre-anchored.
engine::ui::Text& label(engine::Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                        int fontSize) {
    return scenes::city::label(s, name, parent, kCentre, pos, size, fontSize);
}

constexpr float kPageScale = 0.76f;

GameObject& page(engine::Scene& s, const char* name, GameObject* parent) {
    // Drawn at three quarters of its size, right of the inventory's tail column and under its slots.
    GameObject& p = image(s, name, parent, kRight, {-340, -90}, {460, 500}, kShopPage).gameObject();
    p.getComponent<engine::ui::RectTransform>()->setLocalScale(engine::Vector3{kPageScale, kPageScale, 1});
    p.setActive(false);
    return p;
}

void buildShop(City& c, Compra& shop, GameObject& screen) {
    engine::Scene& s = c.scene;

    // The tab column down the right edge: the marker sits behind the tab of the page shown.
    GameObject& tabs = rect(s, "ShopTabs", &screen, kRight, {-60, -60}, {100, 560}).gameObject();
    auto& marker = image(s, "ShopTabMarker", &tabs, kCentre, {0, 210}, {96, 66}, Color{1, 0.85f, 0.2f, 0.8f});
    marker.setRaycastTarget(false);
    shop.setEsc.assign(8, nullptr);
    shop.setEsc[0] = &marker.rectTransform();
    struct Tab {
        const char* name;
        const char* sprite;
        void (Compra::*fn)();
        const char* method;
    };
    const Tab tabList[7] = {{"TabKite", "EditIcon", &Compra::PipaEdit, "Compra::PipaEdit"},
                            {"TabRaia", "RaiaIcon", &Compra::RaiaEdit, "Compra::RaiaEdit"},
                            {"TabExtra", "KiteIcon", &Compra::PipasEx, "Compra::PipasEx"},
                            {"TabTitan", "TitanIcon", &Compra::Titan, "Compra::Titan"},
                            {"TabTail", "RaiaTail", &Compra::RabiInv, "Compra::RabiInv"},
                            {"TabLine", "LineIcon", &Compra::LinEdit, "Compra::LinEdit"},
                            {"TabReel", "ReelIcon", &Compra::CarrEdit, "Compra::CarrEdit"}};
    for (int i = 1; i <= 7; ++i) {
        const Tab& t = tabList[i - 1];
        engine::ui::Button& b = button(s, t.name, &tabs, kCentre, {0, 210.0f - 70.0f * float(i - 1)}, {80, 60}, kButton, nullptr, t.sprite);
        bindTo(b, &shop, t.fn, t.method);
        shop.setEsc[static_cast<std::size_t>(i)] = b.gameObject().getComponent<engine::ui::RectTransform>();
    }

    // The pages.
    shop.packLj = {&page(s, "ShopPageEditor", &screen), &page(s, "ShopPageKites", &screen), &page(s, "ShopPageTitan", &screen),
                   &page(s, "ShopPageTail", &screen),   &page(s, "ShopPageLine", &screen),  &page(s, "ShopPageReel", &screen)};
    shop.packLj[0]->setActive(true);
    GameObject& editorPanel = panel(s, "KiteEditorPanel", shop.packLj[0]).gameObject();
    shop.editor = &editorPanel;
    label(s, "ShopKitesNote", shop.packLj[1], {0, 0}, {400, 60}, 26).setText("+");

    // The backdrop behind the tail, line and reel pages.
    auto& backdrop = image(s, "ShopBackdrop", &screen, kRight, {-340, -90}, {480, 520}, Color{0, 0, 0, 0.35f});
    backdrop.rectTransform().setLocalScale(engine::Vector3{kPageScale, kPageScale, 1});
    backdrop.setRaycastTarget(false);
    backdrop.gameObject().setActive(false);
    shop.fnd = &backdrop.gameObject();

    // The kite preview: the plain model and its animator, in front of the inventory camera.
    GameObject& preview = s.create("ShopPreview", c.avatar);
    preview.transform().setLocalPosition(Vector3{0, 9, 8});
    auto& anim = preview.addComponent<engine::Animator>();
    auto& plain = preview.addComponent<engine::SkinnedMeshRenderer>(engine::PrimitiveMesh::Kite, 1);
    plain.setMaterial(material("ShopPreviewKite", Color{1, 0.8f, 0.1f, 1}));
    plain.setEnabled(false);
    shop.pipAnim = &anim;
    shop.pipaOri = &plain;

    // Titan page: eight textures for the titan model.
    Pipa* pipa = s.findComponent<Pipa>();
    if (pipa && pipa->skinTitan) shop.myTitan = pipa->skinTitan->material();
    void (Compra::*titans[8])() = {&Compra::Titan01, &Compra::Titan02, &Compra::Titan03, &Compra::Titan04,
                                   &Compra::Titan05, &Compra::Titan06, &Compra::Titan07, &Compra::Titan08};
    shop.titanRaw.assign(9, nullptr);
    for (int n = 1; n <= 8; ++n) {
        auto& rt = rect(s, numbered("TitanChoice", n), shop.packLj[2], kCentre,
                        {-150.0f + 100.0f * float((n - 1) % 4), 80.0f - 110.0f * float((n - 1) / 4)}, {90, 90});
        auto& raw = rt.gameObject().addComponent<engine::ui::RawImage>();
        raw.setTexture(engine::Tag(numbered("TitanPrint", n)));
        auto& b = rt.gameObject().addComponent<engine::ui::Button>();
        bindTo(b, &shop, titans[n - 1], numbered("Compra::Titan", n));
        shop.titanRaw[static_cast<std::size_t>(n)] = &raw;
    }

    // Colours, shared by the line and reel pages (one row on each).
    shop.cores.assign(std::begin(kColours), std::end(kColours));
    auto colourRow = [&](GameObject* parent, const char* prefix, float y) {
        for (int n = 1; n <= 12; ++n) {
            engine::ui::Button& b = button(s, numbered(prefix, n), parent, kCentre,
                                           {-165.0f + 30.0f * float(n - 1), y}, {26, 26}, kColours[n], nullptr);
            bindTo(b, &shop, Compra::kColourButtons[n - 1], numbered("Compra::Cor", n));
        }
    };

    // Line page: the strength, the colour choice and its preview, and the purchase panel.
    GameObject* linePage = shop.packLj[4];
    shop.hpLinha = &label(s, "LineStrength", linePage, {0, 200}, {300, 60}, 40);
    Linha* linha = s.findComponent<Linha>();
    if (linha) shop.myLin = linha->mat;
    auto& linePreview = image(s, "LineColourPreview", linePage, kCentre, {0, 130}, {300, 16}, Color::white());
    linePreview.setRaycastTarget(false);
    shop.linImg = &linePreview;
    colourRow(linePage, "LineColour", 80);
    engine::ui::Button& lineApply = button(s, "LineColourApply", linePage, kCentre, {0, 30}, {160, 50}, kButton, "OK");
    UI_BIND(lineApply.onClick, &shop, Compra, LinhaBotaCor);
    engine::ui::Text& notice = label(s, "ShopNotice", linePage, {0, -60}, {420, 60}, 24);
    shop.rectInfo = {&notice.rectTransform()};
    GameObject& buyPanel = image(s, "ShopBuyPanel", linePage, kCentre, {0, -170}, {420, 130}, Color{0.1f, 0.3f, 0.1f, 0.8f}).gameObject();
    engine::ui::Text& upgrade = label(s, "ShopUpgradeLabel", &buyPanel, {-110, 25}, {200, 50}, 24);
    engine::ui::Text& priceText = label(s, "ShopPrice", &buyPanel, {-110, -25}, {200, 50}, 30);
    engine::ui::Button& buy = button(s, "ShopBuy", &buyPanel, kCentre, {120, 0}, {150, 90}, kButton, nullptr, "BuyIcon");
    UI_BIND(buy.onClick, &shop, Compra, Comprando);
    buy.setInteractable(false);
    buyPanel.setActive(false);
    shop.btnCompra = &buy;
    shop.buyPack.assign(5, nullptr);
    shop.buyPack[4] = &buyPanel;
    shop.info = {&notice, &upgrade, &priceText};

    // Which of the two signs shows: the kite tabs outside a shop, the shop sign inside one.
    auto& outside = image(s, "ShopSignOff", &screen, kRight, {-170, 310}, {90, 50}, Color{1, 1, 1, 0.5f}, "KiteIcon");
    outside.setRaycastTarget(false);
    auto& inside = image(s, "ShopSignOn", &screen, kRight, {-170, 310}, {90, 50}, Color{1, 0.85f, 0.2f, 1}, "ShopIcon");
    inside.setRaycastTarget(false);
    inside.gameObject().setActive(false);
    shop.botao = {&outside.gameObject(), &inside.gameObject()};

    // Reel page: the preview, eight reels, the colour row.
    GameObject* reelPage = shop.packLj[5];
    GameObject* reel = s.findByName("Reel");
    if (reel)
        if (auto* r = reel->getComponent<engine::MeshRenderer>()) shop.myCarr = r->material();
    shop.carrRaw.assign(9, nullptr);
    shop.texCarr.assign(9, engine::Tag());
    shop.texRawCarr.assign(9, engine::Tag());
    shop.texCarr[0] = engine::Tag(shop.myCarr ? shop.myCarr->mainTexture() : std::string());
    shop.texRawCarr[0] = engine::Tag("ReelPicture00");
    auto& reelPreview = rect(s, "ReelPreview", reelPage, kCentre, {0, 170}, {120, 120});
    shop.carrRaw[0] = &reelPreview.gameObject().addComponent<engine::ui::RawImage>();
    shop.carrRaw[0]->setTexture(shop.texRawCarr[0]);
    void (Compra::*reels[8])() = {&Compra::Carr01, &Compra::Carr02, &Compra::Carr03, &Compra::Carr04,
                                  &Compra::Carr05, &Compra::Carr06, &Compra::Carr07, &Compra::Carr08};
    for (int n = 1; n <= 8; ++n) {
        auto& rt = rect(s, numbered("ReelChoice", n), reelPage, kCentre,
                        {-150.0f + 100.0f * float((n - 1) % 4), 50.0f - 90.0f * float((n - 1) / 4)}, {80, 80});
        auto& raw = rt.gameObject().addComponent<engine::ui::RawImage>();
        raw.setTexture(engine::Tag(numbered("ReelPicture", n)));
        auto& b = rt.gameObject().addComponent<engine::ui::Button>();
        bindTo(b, &shop, reels[n - 1], numbered("Compra::Carr", n));
        shop.carrRaw[static_cast<std::size_t>(n)] = &raw;
        shop.texCarr[static_cast<std::size_t>(n)] = engine::Tag(numbered("ReelTexture", n));
        shop.texRawCarr[static_cast<std::size_t>(n)] = engine::Tag(numbered("ReelPicture", n));
    }
    engine::ui::Button& mount = button(s, "ReelApply", reelPage, kCentre, {0, -140}, {160, 50}, kButton, "OK");
    UI_BIND(mount.onClick, &shop, Compra, MontaCarr);
    colourRow(reelPage, "ReelColour", -195);
    engine::ui::Button& reelColour = button(s, "ReelColourApply", reelPage, kCentre, {190, -140}, {60, 50}, kButton, "C");
    UI_BIND(reelColour.onClick, &shop, Compra, CarrBotaCor);

    // Sounds.
    GameObject& shopGo = shop.gameObject();
    shop.aud = &shopGo.addComponent<engine::AudioSource>();
    shop.som = {engine::AudioClip::make("ShopRefused", 0.3f, engine::SoundKind::Tone, 220),
                engine::AudioClip::make("ShopBought", 0.4f, engine::SoundKind::Chirp, 600, 1200)};

    // The kite button opens the line page inside a shop and the editor page elsewhere; launching or
    // closing puts the tabs back on the editor page.
    if (GameObject* kiteBtn = s.findByName("KiteButton"))
        if (auto* b = kiteBtn->getComponent<engine::ui::Button>()) UI_BIND(b->onClick, &shop, Compra, Aba);
    for (const char* name : {"LaunchButton", "CloseInvent"})
        if (GameObject* g = s.findByName(name))
            if (auto* b = g->getComponent<engine::ui::Button>()) UI_BIND(b->onClick, &shop, Compra, SoltarFechar);
}

void buildTutorial(City& c, Tuto& tuto) {
    engine::Scene& s = c.scene;
    GameObject* hud = s.findByName("MenuHud");
    if (!hud) hud = c.hud;

    GameObject& overlay = panel(s, "TutoOverlay", hud).gameObject();
    tuto.tutoGo = {nullptr, &overlay};
    GameObject& launchPrompt = image(s, "TutoLaunch", &overlay, kCentre, {0, 160}, {420, 90}, Color{0, 0, 0, 0.6f}, "TutoPrompt").gameObject();
    GameObject& controlsPrompt = image(s, "TutoControls", &overlay, kCentre, {0, 160}, {420, 90}, Color{0, 0, 0, 0.6f}, "TutoPrompt").gameObject();
    tuto.ato = {&launchPrompt, &controlsPrompt};

    // The animated elements: the launch card, its two bars, the hand, the two arrows, the stick knob.
    const char* names[7] = {"TutoCard", "TutoBarA", "TutoBarB", "TutoHand", "TutoArrowL", "TutoArrowR", "TutoKnob"};
    const Vector2 rest[7] = {{0, 0}, {0, -120}, {0, -1200}, {0, -40}, {-180, -60}, {260, -120}, {0, 0}};
    tuto.rectTuto.assign(7, nullptr);
    for (std::size_t k = 0; k < 7; ++k) {
        auto& img = image(s, names[k], k == 6 ? &overlay : &launchPrompt, kCentre, rest[k], {80, 80}, Color{1, 1, 1, 0.9f}, names[k]);
        img.setRaycastTarget(false);
        tuto.rectTuto[k] = &img.rectTransform();
    }
    // The stick demonstration and the six pointers at the kite control buttons.
    tuto.btnTuto.assign(7, nullptr);
    auto& stick = image(s, "TutoStick", &controlsPrompt, kCentre, {0, -200}, {160, 160}, Color{1, 1, 1, 0.5f}, "StickBase");
    stick.setRaycastTarget(false);
    stick.gameObject().setActive(false);
    tuto.btnTuto[0] = &stick.gameObject();
    tuto.imgBtn.assign(6, nullptr);
    for (std::size_t k = 0; k < 6 && k < c.kiteControlImages.size(); ++k) tuto.imgBtn[k] = c.kiteControlImages[k];
    // Pointer k + 1 points at button image k, just above it.
    for (std::size_t k = 0; k < 6; ++k) {
        GameObject* host = tuto.imgBtn[k] ? &tuto.imgBtn[k]->gameObject() : &overlay;
        auto& ptr = image(s, "TutoPointer" + std::to_string(k + 1), host, kCentre, {0, 90}, {60, 60}, Color{1, 0.9f, 0.2f, 1}, "Arrow");
        ptr.setRaycastTarget(false);
        ptr.gameObject().setActive(false);
        tuto.btnTuto[k + 1] = &ptr.gameObject();
    }
    const Color normal = tuto.imgBtn[0] ? tuto.imgBtn[0]->color() : kButton;
    tuto.cor = {Color{normal.r * 0.35f, normal.g * 0.35f, normal.b * 0.35f, normal.a}, normal};
    auto& progress = image(s, "TutoProgress", &overlay, {0.5f, 1}, {0, -80}, {500, 12}, Color{1, 0.85f, 0.2f, 1});
    progress.type = engine::ui::Image::Type::Filled;
    progress.setFillAmount(0);
    progress.setRaycastTarget(false);
    tuto.otherImg = {&progress};

    engine::ui::Button& close = button(s, "TutoClose", &overlay, {1, 1}, {-200, -60}, {80, 80}, kButton, nullptr, "CloseIcon");
    UI_BIND(close.onClick, &tuto, Tuto, FechaTuto);
    overlay.setActive(false);
}

}  // namespace

void buildShopAndTutorial(City& c) {
    engine::Scene& s = c.scene;
    GameObject* screen = s.findByName("InventPanel");
    Invent* inv = s.findComponent<Invent>();
    if (!screen || !inv) return;

    // Both live on objects of their own that are never hidden: the screen hides when the kite goes
    // up, and the purchase and tutorial sequences must run to their end.
    GameObject& shopGo = s.create("Shop");
    Compra& shop = shopGo.addComponent<Compra>();
    // Its load runs at creation all the same; its steps run only while the kite button has it on.
    shop.setEnabled(false);
    buildShop(c, shop, *screen);

    GameObject& tutoGo = s.create("Tutorial");
    Tuto& tuto = tutoGo.addComponent<Tuto>();
    tuto.setEnabled(false);
    buildTutorial(c, tuto);
    if (GameObject* close = s.findByName("TutoClose"))
        if (auto* b = close->getComponent<engine::ui::Button>()) UI_BIND(b->onClick, inv, Invent, FechaMonoTuto);

    // Who switches them: the kite button starts the shop (and the editor, editor_room.cpp), the screen
    // stops them when it closes; the launch starts the tutorial, Menu's clock stops it.
    if (inv->mono.size() < 4) inv->mono.resize(4, nullptr);
    inv->mono[1] = &shop;
    inv->mono[2] = &tuto;
    if (c.mov) {
        if (c.mov->mono.size() < 8) c.mov->mono.resize(8, nullptr);
        c.mov->mono[6] = &shop;
    }
    if (c.menu) c.menu->mono[6] = &tuto;
}

}  // namespace scenes::city
