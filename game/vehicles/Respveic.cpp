/*
 * Trigger contacts drive the map's cars: entering an area lays out its map cars, touching a door
 * swaps the player's car with a map car or with the clone, and the respawn trigger puts the
 * player's vehicles back. A swap never changes which object is the player's: car 0 stays, while
 * main textures and poses are copied between the cars. The clone stands in for the car left behind
 * until the next layout hides it. Both swaps run as timed sequences, and swapping_ keeps doors
 * from starting another meanwhile.
 */
#include "game/vehicles/Respveic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Menu.h"
#include "game/session/Save.h"
#include "game/session/Slots.h"
#include "game/shared/Names.h"
#include "game/shared/PlayerMode.h"

using engine::Quaternion;
using engine::Transform;

namespace {

// The map cars each area shows, map car 1 first: 'P' placed at the area's spot, 'H' hidden, 'K' left.
// Only areas 1 and 2 differ on map 2.
constexpr const char* kLayout[13] = {nullptr,  "PPPHHH", "PHHPPP", "HPPPPH", "PPPPPP", "PPPPHH", "HPPPHH",
                                     "PPPPPP", "HHPHHH", "PPPPPP", "PPPPPP", "HHHHHP", "HPHPHH"};
// A 'K' row moves and hides no map car, but laying it out still puts the clone away.
constexpr const char* kLayoutMap2[3] = {nullptr, "PPPPPP", "KKKKKK"};

// Writes into the target material itself, so whatever renders with that material changes too. A
// null on either side leaves it as it was.
void copyTexture(const engine::MaterialRef& to, const engine::MaterialRef& from) {
    if (to && from) to->setMainTexture(from->mainTexture());
}

void copyPose(Transform* to, const Transform* from) {
    if (to && from) to->setPositionAndRotation(from->position(), from->rotation());
}

Transform* transformOf(engine::GameObject* g) { return g ? &g->transform() : nullptr; }

engine::MaterialRef entry(const std::vector<engine::MaterialRef>& v, int i) {
    const engine::MaterialRef* m = slots::value(v, i);
    return m ? *m : nullptr;
}

}  // namespace

// Area 2 gives "PHHPPP" on map 1, so map cars 1, 4, 5 and 6 are placed and 2 and 3 hidden; on map
// 2 it gives "KKKKKK". From area 3 on both maps share a row, and outside 1 to 12 the result is
// null.
const char* Respveic::layoutOf(int map, int n) {
    if (n < 1 || n > 12) return nullptr;
    if (map == 2 && n <= 2) return kLayoutMap2[n];
    return kLayout[n];
}

void Respveic::awake() {
    cloneBox_ = cols[0] ? cols[0]->getComponent<engine::BoxCollider>() : nullptr;
    startSequence(PosResp());
}

void Respveic::onEnable() {
    // A swap cut short by the object going away (its sequence went with it) holds the doors no more.
    swapping_ = false;
}

void Respveic::onTriggerEnter(engine::Collider& other) {
    const engine::Tag& name = other.gameObject().nameTag();
    for (int n = 1; n <= 12; ++n)
        if (name == Names::area(n)) {
            // Coming back into the area laid out last changes nothing, so a car taken or left
            // there stays as it is.
            if (n != respArea) {
                respArea = n;
                applyLayout(n);
            }
            return;
        }
    const bool onFoot = MovPlayer::movAct == PlayerMode::OnFoot;
    // A door touched while a swap runs would start a second one over the first (which would then
    // take the wrong car, or hide the player's own): doors wait until the swap is over.
    for (int k = 1; k <= kMapCars; ++k)
        if (name == Names::enterCar(k)) {
            if (onFoot && !swapping_) {
                enterCar = k;
                startSequence(PosEnterCar());
            }
            return;
        }
    if (name == Names::CloneCarEnter) {
        if (onFoot && !swapping_) {
            enterCar = 0;
            startSequence(TrocaClone());
        }
        return;
    }
    if (name == Names::RespTrig) {
        ++respawns_;
        const int a = Save::playerArea;
        if (Transform* b = transformOf(slots::at(bike, 0))) copyPose(b, slots::at(mybkResp, a));
        if (Transform* c = transformOf(slots::at(car, 0))) c->setPositionAndRotation(spawCar, Quaternion::identity());
        if (vidro && texVidro) vidro->setMaterial(texVidro);
        startSequence(PosResp());
    }
}

// A car without a spot is still shown, at the pose it already had.
void Respveic::place(int k, int n) {
    engine::GameObject* g = slots::at(car, k);
    const Transform* spot = slots::at(area[static_cast<std::size_t>(n)], k);
    if (!g) return;
    g->setActive(true);
    copyPose(&g->transform(), spot);
}

void Respveic::applyLayout(int n) {
    const char* row = layoutOf(Menu::stageMap == 2 ? 2 : 1, n);
    // An area without a row returns before HideClone, leaving the clone and the player's car
    // untouched.
    if (!row) return;
    for (int k = 1; k <= kMapCars; ++k) {
        const char a = row[k - 1];
        if (a == 'P') place(k, n);
        if (a == 'H') slots::show(slots::at(car, k), false);
    }
    HideClone();
}

void Respveic::HideClone() {
    slots::show(carClone, false);
    slots::enable(cloneBox_, false);
    slots::show(cols[1], false);
    if (carClone) carClone->transform().setPosition(spawClone);
    // The player's car goes back to its spawn pose too, unless carMono is enabled; then it stays
    // where it is.
    if (!(carMono && carMono->enabled()))
        if (Transform* c = transformOf(slots::at(car, 0))) c->setPositionAndRotation(spawCar, Quaternion::identity());
}

engine::Sequence Respveic::PosEnterCar() {
    // The car is the one whose door started this swap, read now.
    const int k = enterCar;
    swapping_ = true;
    Transform* mine = transformOf(slots::at(car, 0));
    // The clone takes the player's textures and pose first, because the steps after the wait
    // overwrite both on car 0.
    for (std::size_t i = 0; i < 3; ++i) copyTexture(cloneMat[i], mycarMat[i]);
    copyPose(transformOf(carClone), mine);
    copyTexture(placaClone, entry(placaMat, 0));
    co_await engine::wait(0.2f);
    // mapcarMat holds three runs ten apart: for map car 3 the entries are 3, 13 and 23.
    for (std::size_t i = 0; i < 3; ++i) copyTexture(mycarMat[i], entry(mapcarMat, k + 10 * static_cast<int>(i)));
    engine::GameObject* mapCar = slots::at(car, k);
    copyPose(mine, transformOf(mapCar));
    slots::show(mapCar, false);
    slots::show(carClone, true);
    copyTexture(entry(placaMat, 0), entry(placaMat, k));
    ++swaps_;
    co_await engine::wait(0.4f);
    // The clone's colliders come on 0.4 s after it appears, and doors answer again only from then.
    slots::enable(cloneBox_, true);
    slots::show(cols[1], true);
    swapping_ = false;
}

engine::Sequence Respveic::TrocaClone() {
    swapping_ = true;
    Transform* mine = transformOf(slots::at(car, 0));
    Transform* clone = transformOf(carClone);
    const engine::MaterialRef own = entry(placaMat, 0);
    // Two cars trading places need a third store: saveMat and lastPos keep the player's side,
    // which would otherwise be lost once car 0 is overwritten. With the player's car at A and the
    // clone at B, the clone goes to A and car 0 to B.
    for (std::size_t i = 0; i < 3; ++i) copyTexture(saveMat[i], mycarMat[i]);
    copyTexture(saveMat[3], own);
    copyPose(lastPos[0], mine);
    copyPose(lastPos[1], clone);
    slots::enable(cloneBox_, true);
    slots::show(cols[1], true);
    slots::show(cols[2], false);
    co_await engine::wait(0.2f);
    for (std::size_t i = 0; i < 3; ++i) copyTexture(mycarMat[i], cloneMat[i]);
    copyTexture(own, placaClone);
    copyPose(clone, lastPos[0]);
    copyPose(mine, lastPos[1]);
    ++swaps_;
    co_await engine::wait(0.1f);
    // The clone gets the player's former textures from saveMat, since mycarMat already holds the
    // clone's own.
    for (std::size_t i = 0; i < 3; ++i) copyTexture(cloneMat[i], saveMat[i]);
    copyTexture(placaClone, saveMat[3]);
    slots::show(cols[2], true);
    swapping_ = false;
}

// Used both at start and after a respawn; the area is read after the wait, so a change during
// those 0.4 s counts.
engine::Sequence Respveic::PosResp() {
    slots::show(carClone, false);
    co_await engine::wait(0.4f);
    if (respTrig) respTrig->setPosition(spawClone);
    // The area the player is in now; the area triggers still compare with the last one they laid out.
    applyLayout(Save::playerArea);
}

void Respveic::describe(std::string& out) const {
    out += "[respArea=" + std::to_string(respArea) + " swaps=" + std::to_string(swaps_) + "]";
}
