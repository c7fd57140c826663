// The player's kite: the rod and the kite on it, the reel and the line's start at the hand, the kite
// flight controls on HUD canvas 2 bound to the rod's buttons, and the dive stick.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/UiDesbic.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/kite/Rabi.h"
#include "game/session/Invent.h"
#include "game/shared/PlayerMode.h"
#include "scenes/city/CityParts.h"
#include "scenes/city/KiteLaunch.h"

namespace scenes::city {

// Builds the player's kite and its flight controls, and runs the simple launch panel that starts
// or ends a flight. buildKite hangs the kite on the rod, creates the reel, the canvas 2 buttons
// and the dive stick, and hands them all to Eixo, which the button presses call. The launch panel
// works through shared static state: Launch and Close set flags on Invent, Pipa and Rabi, and
// update shows the panel to match Invent::open. buildHud has to run before buildKite, which uses
// its canvases, and linkPlayer comes after buildKite because it reads the kite, rod and button
// images stored in City.
void KiteLaunch::Launch() {
    Invent::open = false;
    Invent::hp = Invent::hpSave;
    Pipa::deda = KiteState::Flying;
    Rabi::onOff = Invent::rabiOpt ? 1 : 0;
    startSequence(PosLaunch());
}

// Runs as a sequence so that Launch returns without blocking; the camera value is set one second
// after the launch flags.
engine::Sequence KiteLaunch::PosLaunch() {
    co_await engine::wait(1.0f);
    CamPipa::ang = 1;
}

// Undoes the launch state and also sets the player mode itself, since the close button has no
// MovPlayer binding. The launch button does have one, so Launch leaves movAct alone. Invent::hp is
// not touched here.
void KiteLaunch::Close() {
    Invent::open = false;
    MovPlayer::movAct = PlayerMode::OnFoot;
    Pipa::deda = KiteState::Docked;
    Rabi::onOff = 0;
}

// The flag is the master and the panel follows it, so other code opens the screen just by setting
// Invent::open. setActive is called only when the two differ, not on every frame.
void KiteLaunch::update() {
    if (panel && panel->activeSelf() != Invent::open) panel->setActive(Invent::open);
}

namespace {
const Color kHudButton{1, 1, 1, 0.85f};

// The component is dereferenced without a check, so pass only buttons that carry an Image on the
// same object.
engine::ui::Image& imageOf(engine::ui::Button& b) { return *b.gameObject().getComponent<engine::ui::Image>(); }
engine::ui::RectTransform& rectOf(engine::ui::Button& b) { return imageOf(b).rectTransform(); }
}  // namespace

// Needs rodRoot, avatar, mov, hud, canv[2], handPoints 0 and 1 and fingers 1 and 2 already set in
// City. buildKeys reads joyDesb from the rod, so it gets the dive knob only if it runs after this.
void buildKite(City& c) {
    engine::Scene& s = c.scene;
    GameObject* hudKite = c.canv[2];

    // The rod: the pivot under the hand follower (identity rotation), the rod end and the kite.
    GameObject& rodRoot = c.rodRoot->gameObject();
    auto& eixo = rodRoot.addComponent<Eixo>();
    c.eixo = &eixo;
    // The chain is rod root, EixoIni, EixoFim, kite. EixoFim sits one unit along the pivot's z
    // axis, so turning the pivot swings the kite round it.
    GameObject& pivot = s.create("EixoIni", &rodRoot);
    GameObject& end = point(s, "EixoFim", &pivot, Vector3{0, 0, 1});
    GameObject& kite = mesh(s, "Kite", &end, engine::PrimitiveMesh::Kite, Vector3{}, Vector3{1.2f, 1.2f, 1},
                            Color{1, 0.8f, 0.1f, 1});
    c.kite = &kite.transform();
    auto& kiteBox = kite.addComponent<engine::BoxCollider>();
    // A trigger reports overlaps without pushing anything, and the kinematic body below keeps
    // gravity and forces from moving the kite off the rod.
    kiteBox.setIsTrigger(true);
    kiteBox.setSize(Vector3{1, 1, 0.5f});
    kite.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& kiteAnim = kite.addComponent<engine::Animator>();
    auto& kiteAud = kite.addComponent<engine::AudioSource>();
    kiteAud.setLoop(true);
    // The source is set to loop but starts disabled, so the kite is silent until it is enabled.
    kiteAud.setEnabled(false);
    // Turning this pivot carries the point, four local units up, in a circle round the kite.
    GameObject& comb = s.create("CombatPivot", &kite);
    GameObject& combPt = point(s, "CombatPoint", &comb, Vector3{0, 4, 0});
    // Has no parent, so the kite's own turns are not passed on to it.
    GameObject& kiteLook = s.create("KiteLook");

    // The reel in the hand and the line's start.
    GameObject& reel = mesh(s, "Reel", nullptr, engine::PrimitiveMesh::Cylinder, c.handPoints[1]->position(),
                            Vector3{0.12f, 0.05f, 0.12f}, Color{0.5f, 0.3f, 0.1f, 1});
    // A child of the reel, so it can spin on its own while following the hand reel. Its scale
    // multiplies the reel's: 1.2 x 0.12 gives a width of 0.144.
    GameObject& reelSpin = mesh(s, "ReelSpin", &reel, engine::PrimitiveMesh::Box, Vector3{}, Vector3{1.2f, 0.5f, 0.2f},
                                Color{0.3f, 0.2f, 0.05f, 1});
    GameObject& lineStart = s.create("LineStart");
    lineStart.transform().setPosition(c.fingers[2]->position());

    eixo.eixoIni = &pivot.transform();
    eixo.eixoFim = &end.transform();
    eixo.euAnim = c.anim;
    eixo.pipAnim = &kiteAnim;
    eixo.cctr = c.cctr;
    eixo.box = &kiteBox;
    eixo.rotComb = &comb.transform();
    eixo.tgtComb = &combPt.transform();
    eixo.lookRot = &kiteLook.transform();
    eixo.aud = &kiteAud;
    // Slot 0 stays empty, so the pull sound is 1 and the dive sound is 2; dropping the null would
    // shift both.
    eixo.som = {nullptr, engine::AudioClip::make("KitePull", 1.2f, engine::SoundKind::Noise, 500),
                engine::AudioClip::make("KiteDive", 0.9f, engine::SoundKind::Chirp, 900, 400)};
    eixo.carrGo = &reel;
    eixo.carrT = &reel.transform();
    eixo.carrGir = &reelSpin.transform();
    eixo.carrMao = {c.handPoints[0], c.handPoints[1]};
    eixo.baseLin = &lineStart.transform();
    eixo.dedo = {nullptr, c.fingers[1], c.fingers[2]};
    eixo.euT = &c.avatar->transform();
    // Filled before the widgets are made because they read it: entry 0 tints the line bar, and 2,
    // 3 and 4 go to the dive stick.
    eixo.cor = {Color{1, 1, 1, 1}, Color{1, 0.3f, 0.3f, 1}, Color{1, 1, 1, 0.5f}, Color{1, 1, 1, 0.9f},
                Color{1, 0.9f, 0.5f, 1}, Color{1, 0.5f, 0.3f, 0.5f}};
    // Entries 0 and 2 match the sprites that the walk icon and the spin button start with.
    eixo.spt = {engine::ui::Sprite("IconFly"), engine::ui::Sprite("IconWalk"), engine::ui::Sprite("SpinOn"),
                engine::ui::Sprite("SpinOff")};

    // Flight controls on canvas 2.
    engine::ui::Button& letOut = button(s, "LetOut", hudKite, kBottomRight, {-100, 400}, {110, 110}, kHudButton, nullptr, "LetOutIcon");
    // Hold controls use the press and release pair; one-shot controls further down use onClick.
    UI_BIND(letOut.onPress, &eixo, Eixo, vaiOn);
    UI_BIND(letOut.onRelease, &eixo, Eixo, vaiOff);
    engine::ui::Button& reelIn = button(s, "ReelIn", hudKite, kBottomRight, {-100, 260}, {110, 110}, kHudButton, nullptr, "ReelInIcon");
    UI_BIND(reelIn.onPress, &eixo, Eixo, vemOn);
    UI_BIND(reelIn.onRelease, &eixo, Eixo, vemOff);
    engine::ui::Button& pull = button(s, "Pull", hudKite, kBottomRight, {-240, 100}, {120, 120}, kHudButton, nullptr, "PullIcon");
    UI_BIND(pull.onPress, &eixo, Eixo, puxaOn);
    UI_BIND(pull.onRelease, &eixo, Eixo, puxaOff);
    // Every hold button puts the whole set back to full size on release.
    for (engine::ui::Button* b : {&letOut, &reelIn, &pull}) UI_BIND(b->onRelease, &eixo, Eixo, RepoBtn);

    // The dive stick rests at (-120, 20) above a line 90 units over the bottom edge; its pivot is its
    // centre, which a press puts under the finger.
    engine::ui::Image& diveBase = image(s, "DiveStick", hudKite, {0.5f, 0.125f}, {-120, 20}, {140, 140}, eixo.cor[2], "StickBase");
    engine::ui::Image& diveKnob = image(s, "DiveKnob", &diveBase.gameObject(), kCentre, {0, 0}, {70, 70}, eixo.cor[2], "StickKnob");
    auto& stick = diveBase.gameObject().addComponent<UiDesbic>();
    stick.containerRect = &diveBase.rectTransform();
    stick.handleRect = &diveKnob.rectTransform();
    stick.img = {&diveBase, &diveKnob};
    stick.cor = {eixo.cor[2], eixo.cor[3], eixo.cor[4]};  // the colours the rod fades between

    engine::ui::Button& walkBack = button(s, "WalkBack", hudKite, kBottomLeft, {140, 360}, {110, 110}, kHudButton, nullptr, "BackIcon");
    UI_BIND(walkBack.onPress, &eixo, Eixo, puxTrasOn);
    UI_BIND(walkBack.onRelease, &eixo, Eixo, puxTrasOff);
    // Starts hidden, yet it is still listed in btn and offBtn below, so the rod can reach it.
    walkBack.gameObject().setActive(false);

    // The rod gets this group as desloc, so hiding it removes button and icon together, while the
    // button's own rect stays free for resizing.
    GameObject& walkGroup = rect(s, "WalkToggleGroup", hudKite, {1, 1}, {-70, -60}, {90, 90}).gameObject();
    engine::ui::Button& walk = button(s, "WalkToggle", &walkGroup, kCentre, {0, 0}, {90, 90}, kHudButton, nullptr, "RoundButton");
    UI_BIND(walk.onClick, &eixo, Eixo, Deslocar);
    engine::ui::Image& walkIcon = image(s, "WalkIcon", &walk.gameObject(), kCentre, {0, 0}, {56, 56}, Color::white(), "IconFly");
    // Lets presses on the icon reach the button under it.
    walkIcon.setRaycastTarget(false);

    engine::ui::Button& spin = button(s, "SpinOption", hudKite, kBottomRight, {-380, 100}, {90, 90}, kHudButton, nullptr, "SpinOn");
    UI_BIND(spin.onClick, &eixo, Eixo, rodaOn);

    GameObject& viewGroup = rect(s, "ViewControl", hudKite, {1, 1}, {-170, -160}, {90, 90}).gameObject();
    engine::ui::Button& view = button(s, "ViewButton", &viewGroup, kCentre, {0, 0}, {90, 90}, kHudButton, nullptr, "ViewIcon");
    UI_BIND(view.onClick, c.mov, MovPlayer, mudaCam);

    engine::ui::Image& bar = image(s, "LineBar", hudKite, kBottomLeft, {40, 120}, {12, 1}, eixo.cor[0], "Bar");
    // With the pivot on the bottom edge the bar grows upwards only: going from 1 to 200 units high
    // lifts the top by 199 and leaves the bottom in place.
    bar.rectTransform().setPivot(Vector2{0.5f, 0});
    bar.setRaycastTarget(false);

    // The tug-of-war panel shown during a tangle.
    GameObject& tug = rect(s, "TugPanel", hudKite, {0.5f, 1}, {0, -120}, {500, 60}).gameObject();
    engine::ui::Image& tugBar = image(s, "TugBar", &tug, kCentre, {0, 0}, {480, 40}, Color{0.2f, 0.9f, 0.3f, 1}, "Bar");
    // The fill amount needs the Filled type to show; 0.5 starts the contest even.
    tugBar.type = engine::ui::Image::Type::Filled;
    tugBar.setFillAmount(0.5f);
    engine::ui::Image& tapHint = image(s, "TapHint", &tug, kCentre, {0, -80}, {80, 80}, Color::white(), "TapIcon");
    engine::ui::Image& tapArrow = image(s, "TapArrow", &tug, kCentre, {0, -140}, {40, 40}, Color::white(), "Arrow");
    engine::ui::Image& barMark = image(s, "TugMark", &tug, kCentre, {0, 0}, {8, 50}, Color::black());
    // Fully transparent and created last, so it lies over the hint and arrow and takes their
    // presses. Its 200 by 120 area is larger than the 80 by 80 hint it is centred on.
    engine::ui::Button& tap = button(s, "TugTap", &tug, kCentre, {0, -80}, {200, 120}, Color{1, 1, 1, 0}, nullptr);
    UI_BIND(tap.onClick, &eixo, Eixo, puxEmbol);
    tug.setActive(false);

    // Positions matter and differ from offBtn: walkBack is 4 here but 3 there, while walk is 5 in
    // both. The spin and view buttons are absent from this list.
    eixo.btn = {&rectOf(letOut), &rectOf(reelIn), &rectOf(pull), &diveBase.rectTransform(), &rectOf(walkBack), &rectOf(walk)};
    eixo.joyDesb = &diveKnob.rectTransform();
    eixo.fadeJoy = {&diveBase, &diveKnob};
    eixo.offBtn = {&imageOf(letOut), &imageOf(reelIn), &imageOf(pull), &imageOf(walkBack), &imageOf(spin),
                   &imageOf(walk), &imageOf(view), &walkIcon};
    eixo.jardHud = &bar.rectTransform();
    eixo.jardCor = &bar;
    eixo.viewGo = &viewGroup;
    eixo.desbGo = &diveBase.gameObject();
    eixo.desloc = &walkGroup;
    eixo.embPack = {&tug};
    eixo.barDuel = &tugBar;
    eixo.dispEmb = {&tapHint.rectTransform(), &tapArrow.rectTransform(), &barMark.rectTransform()};
    // Taken after offBtn is filled, because linkPlayer uses its first two entries, let-out and
    // reel-in.
    c.kiteControlImages = eixo.offBtn;

    // Stand-in launch panel of the kite inventory; its controller sits on an object that is never
    // hidden, so it can show and hide the panel.
    GameObject& invCtl = s.create("InventControl", c.hud);
    // buildInventory looks this object up by the name InventControl and disables the component
    // when the full inventory takes over, so the name must stay the same in both places.
    auto& launcher = invCtl.addComponent<KiteLaunch>();
    GameObject& inv = inventoryScreen(s);
    launcher.panel = &inv;
    // The full inventory finds this button and CloseInvent by name, clears their clicks and binds
    // its own.
    engine::ui::Button& launch = button(s, "LaunchButton", &inv, kCentre, {-90, -300}, {260, 90}, kHudButton, nullptr, "LaunchIcon");
    UI_BIND(launch.onClick, &launcher, KiteLaunch, Launch);
    UI_BIND(launch.onClick, c.mov, MovPlayer, PipOn);
    engine::ui::Button& close = button(s, "CloseInvent", &inv, {1, 1}, {-80, -80}, {90, 90}, kHudButton, nullptr, "CloseIcon");
    UI_BIND(close.onClick, &launcher, KiteLaunch, Close);
    inv.setActive(false);
}

// Run after buildKite, and before anything else fills a mono slot, because assign resets all eight
// to null.
void linkPlayer(City& c) {
    MovPlayer& mov = *c.mov;
    mov.pipT = c.kite;
    mov.mono.assign(8, nullptr);
    mov.mono[0] = c.eixo;  // the rod; the line, kite body, tail and kite camera join their slots
    mov.offBtn = {c.kiteControlImages[0], c.kiteControlImages[1]};
}

}  // namespace scenes::city
