// The HUD of the player mode director: the eight canvases it switches, the kite button, the zoom
// button and its overlays, the on-foot buttons, the move stick images and the kite-view icon.
// The kite flight controls on canvas 2 are wired in kite.cpp.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"
#include "game/kite/MovPlayer.h"
#include "scenes/city/CityParts.h"

namespace scenes::city {

namespace {
const Color kHudButton{1, 1, 1, 0.85f};
}  // namespace

void buildHud(City& c) {
    engine::Scene& s = c.scene;
    MovPlayer& mov = *c.mov;

    engine::GameObject& hud = s.create("HUD");
    hud.addComponent<engine::ui::Canvas>();
    c.hud = &hud;
    static const char* names[8] = {"HudMain", "HudFoot", "HudKite", "HudWalk", "HudCommon", "HudSpare", "HudBike", "HudCar"};
    // The on-foot canvas comes first in the hierarchy, so its look stick's touch area lies under
    // every other canvas and their buttons keep their presses wherever they stand.
    for (int i : {1, 0, 2, 3, 4, 5, 6, 7}) c.canv[static_cast<std::size_t>(i)] = &panel(s, names[i], &hud).gameObject();
    mov.canv.assign(c.canv.begin(), c.canv.end());

    // Overlays live outside the switched canvases.
    engine::ui::Image& zoomOverlay = image(s, "ZoomOverlay", &hud, kCentre, {0, 0}, {1280, 720}, Color{0, 0, 0, 0.25f}, "Scope");
    zoomOverlay.setRaycastTarget(false);
    engine::ui::Image& slowOverlay = image(s, "SlowMoOverlay", &hud, kCentre, {0, 0}, {1280, 720}, Color{0.6f, 0.7f, 1, 0.2f});
    slowOverlay.setRaycastTarget(false);
    zoomOverlay.gameObject().setActive(false);
    slowOverlay.gameObject().setActive(false);
    mov.exHud = {&zoomOverlay.gameObject(), &slowOverlay.gameObject()};

    // Canvas 0: the kite button and the zoom button.
    // The zoom button's places (on foot and flying) are set from the middle of the reference screen;
    // its frame holds them at the same distance from the bottom-right corner at every aspect.
    engine::ui::Button& kiteBtn = button(s, "KiteButton", c.canv[0], kBottomRight, {-85, 85}, {120, 120}, kHudButton, nullptr, "KiteIcon");
    UI_BIND(kiteBtn.onClick, &mov, MovPlayer, InventOn);
    GameObject& zoomFrame = frame(s, "ZoomFrame", c.canv[0], kBottomRight).gameObject();
    engine::ui::Button& zoomBtn = button(s, "ZoomButton", &zoomFrame, kCentre, {440, -220}, {90, 90}, kHudButton, nullptr, "ZoomIcon");
    UI_BIND(zoomBtn.onClick, &mov, MovPlayer, ZoomTroca);
    mov.zoomRect = &zoomBtn.gameObject().getComponent<engine::ui::Image>()->rectTransform();

    // Canvas 1: the look stick's touch area first, so that every button drawn over it keeps its
    // presses; then the two on-foot buttons (their actions belong to the map and the bonus features).
    buildLookStick(c);
    engine::ui::Button& foot1 = button(s, "FootButton1", c.canv[1], kBottomRight, {-85, 230}, {90, 90}, kHudButton, nullptr, "BonusIcon");
    engine::ui::Button& foot2 = button(s, "FootButton2", c.canv[1], kTopRight, {-70, -60}, {90, 90}, kHudButton, nullptr, "MapIcon");

    // Canvas 3: the normal-view button (restores the tint of the settings icon).
    engine::ui::Button& normal = button(s, "NormalButton", c.canv[3], kTopRight, {-170, -160}, {90, 90}, kHudButton, nullptr, "EyeIcon");
    UI_BIND(normal.onClick, &mov, MovPlayer, Normalize);
    engine::ui::Image& normalImg = image(s, "NormalMark", &normal.gameObject(), kCentre, {0, 0}, {40, 40}, Color::white(), "Dot");
    normalImg.setEnabled(false);

    // Canvas 4: the move stick and the kite-view icon.
    engine::ui::Image& moveBase = image(s, "MoveStick", c.canv[4], kBottomLeft, {180, 190}, {220, 220}, mov.cor[0], "StickBase");
    engine::ui::Image& moveKnob = image(s, "MoveKnob", &moveBase.gameObject(), kCentre, {0, 0}, {100, 100}, mov.cor[0], "StickKnob");
    mov.fadeJoy = {&moveBase, &moveKnob};
    engine::ui::Image& viewIcon = image(s, "KiteViewIcon", c.canv[4], kTopRight, {-270, -160}, {70, 70}, Color::white(), "KiteViewMark");

    mov.btImg.assign(5, nullptr);
    mov.btImg[0] = &kiteBtn.gameObject().getComponent<engine::ui::Image>()->rectTransform();
    mov.btImg[1] = &foot1.gameObject().getComponent<engine::ui::Image>()->rectTransform();
    mov.btImg[2] = &foot2.gameObject().getComponent<engine::ui::Image>()->rectTransform();
    mov.btImg[4] = &viewIcon.rectTransform();
    mov.btCor = {kiteBtn.gameObject().getComponent<engine::ui::Image>(), &normalImg};

    // The vehicle canvases start hidden; the director shows them while riding.
    c.canv[6]->setActive(false);
    c.canv[7]->setActive(false);
    c.canv[2]->setActive(false);
}

}  // namespace scenes::city
