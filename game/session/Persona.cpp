/*
 * Dresses and colours the player character and runs the room where that is done. escolha, the
 * chosen category, steers most of it: the step buttons change that category's type, SetCor colours
 * it, and the per-frame code aims the camera and picks the panels by it. Types are loaded in
 * awake, changed in memory, then shown and written back by UpdateRoupas a moment later, while
 * colours and eye textures go to the materials and are not stored here. Each unpaused frame
 * applies either the open-room or the closed-room state, depending on whether persoPack is active.
 */
#include "game/session/Persona.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Light.h"
#include "engine/ui/RectTransform.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"

namespace {

using slots::at;
using slots::show;
// Every index into a scene list that comes from stored or chosen values goes through these: an
// index the scene has no entry for does nothing.
using slots::value;

void showRange(const std::vector<engine::GameObject*>& v, int first, int last, bool on) {
    for (int i = first; i <= last; ++i) show(at(v, static_cast<std::size_t>(i)), on);
}

// Shows group g (slots 3g .. 3g + 2) of slots 0..11 and hides the other groups there.
void showGroup(const std::vector<engine::GameObject*>& v, int g) {
    // Integer division maps slots to groups: for g = 2, slots 6, 7 and 8 give i / 3 == 2 and show.
    for (int i = 0; i <= 11; ++i) show(at(v, static_cast<std::size_t>(i)), i / 3 == g);
}

void texture(const engine::MaterialRef* m, const engine::Tag* t) {
    if (m && *m && t) (*m)->setMainTexture(t->str());
}

// The stored keys of the five clothing types, with their ranges and first-run values.
struct TypeKey {
    const char* key;
    int max;
    int first;
};
// The order must follow the category values from kHat to kShoes, because maxType indexes by
// category - kHat, while awake and saveTypes use the fixed positions 0 to 4. Each max is
// inclusive, so camisaTipo has five types, 0 to 4.
constexpr TypeKey kTypes[5] = {{"chapeuTipo", 2, 0}, {"oculosTipo", 1, 0}, {"camisaTipo", 4, 1}, {"calcaTipo", 2, 0},
                               {"soladoTipo", 4, 0}};

// A stored type outside its category's range (a damaged or foreign store) reads as 0.
int loadType(const TypeKey& k) {
    const int v = engine::Prefs::getInt(k.key);
    return v >= 0 && v <= k.max ? v : 0;
}

// The upper-body skin texture by shirt type: trousers below 2, trousers 2 or more.
constexpr int kUpperSkin[5][2] = {{0, 4}, {1, 5}, {2, 6}, {2, 6}, {3, 7}};

}  // namespace

int Persona::maxType(int category) {
    return category >= kHat && category <= kShoes ? kTypes[category - kHat].max : 0;
}

// Returns the field itself, so step changes the outfit through the pointer. The null for other
// categories is what makes step leave skin, hair and eyes alone.
int* Persona::typeOf(int category) {
    switch (category) {
        case kHat: return &chapeuTipo;
        case kGlasses: return &oculosTipo;
        case kShirt: return &camisaTipo;
        case kTrousers: return &calcaTipo;
        case kShoes: return &soladoTipo;
        default: return nullptr;
    }
}

// --- Creation ------------------------------------------------------------------------------------

void Persona::awake() {
    prima = engine::Prefs::getInt("prima");
    escolha = 1;
    // With a nonzero prima the stored outfit appears about 0.4 s after creation: 0.2 s in
    // RefleshIni, then 0.2 s in UpdateRoupas.
    if (prima != 0) {
        chapeuTipo = loadType(kTypes[0]);
        oculosTipo = loadType(kTypes[1]);
        camisaTipo = loadType(kTypes[2]);
        calcaTipo = loadType(kTypes[3]);
        soladoTipo = loadType(kTypes[4]);
        startSequence(RefleshIni());
    } else {
        chapeuTipo = kTypes[0].first;
        oculosTipo = kTypes[1].first;
        camisaTipo = kTypes[2].first;
        calcaTipo = kTypes[3].first;
        soladoTipo = kTypes[4].first;
        startSequence(PrimaSave());
    }
}

engine::Sequence Persona::RefleshIni() {
    co_await engine::wait(0.2f);
    startSequence(UpdateRoupas());
}

// The first run stores the defaults; the outfit set up in the scene shows until the first type step.
engine::Sequence Persona::PrimaSave() {
    co_await engine::wait(0.2f);
    prima = 1;
    engine::Prefs::setInt("prima", 1);
    co_await engine::wait(0.1f);
    saveTypes();
}

void Persona::saveTypes() {
    engine::Prefs::setInt(kTypes[0].key, chapeuTipo);
    engine::Prefs::setInt(kTypes[1].key, oculosTipo);
    engine::Prefs::setInt(kTypes[2].key, camisaTipo);
    engine::Prefs::setInt(kTypes[3].key, calcaTipo);
    engine::Prefs::setInt(kTypes[4].key, soladoTipo);
}

// --- Outfit --------------------------------------------------------------------------------------

// Waits before applying, so a type step that starts it is applied with its new value.
engine::Sequence Persona::UpdateRoupas() {
    co_await engine::wait(0.2f);
    applyOutfit();
    co_await engine::wait(0.1f);
    saveTypes();
}

// Sets the pieces from the five types alone, so repeating it gives the same result. A hat,
// glasses, trousers or shoe type outside its handled range leaves those pieces as they were.
void Persona::applyOutfit() {
    // Hat.
    if (chapeuTipo >= 0 && chapeuTipo <= 2) {
        show(at(chapeuGo, 0), chapeuTipo == 1);
        show(at(chapeuGo, 1), chapeuTipo == 2);
    }
    // Glasses.
    if (oculosTipo == 0 || oculosTipo == 1) show(at(oculosGo, 0), oculosTipo == 1);
    // Shirt: any type but 0 covers the bare torso.
    if (camisaTipo != 0) showRange(camisaGo, 12, 14, false);
    if (camisaTipo >= 0 && camisaTipo <= 4) {
        if (camisaTipo == 0) {
            showRange(camisaGo, 0, 11, false);
            showRange(camisaGo, 12, 14, true);
        } else {
            // Type 0 has no group, so types 1 to 4 use groups 0 to 3: type 3 shows slots 6 to 8.
            showGroup(camisaGo, camisaTipo - 1);
        }
        // The torso texture depends on the trousers too: shirt 3 with trousers 2 takes
        // kUpperSkin[3][1], texture 6, while trousers 0 or 1 give texture 2. A trousers change
        // must therefore pass through here as well.
        const int column = calcaTipo < 2 ? 0 : 1;
        texture(value(matSkin, 0), value(skinTex, kUpperSkin[camisaTipo][column]));
    }
    // The legs' skin.
    texture(value(matSkin, 1), value(skinTex, calcaTipo == 0 ? 8 : 9));
    // Trousers.
    if (calcaTipo >= 0 && calcaTipo <= 2) {
        showRange(calcaGo, 0, 2, calcaTipo == 1);
        showRange(calcaGo, 3, 5, calcaTipo == 2);
    }
    // Shoes.
    if (soladoTipo >= 0 && soladoTipo <= 3) {
        // Unlike with shirts, type 0 has a group of its own, so the type is the group number: type
        // 2 shows slots 6 to 8. Type 4 lies beyond the groups and uses slots 12 to 14.
        showGroup(soladoGo, soladoTipo);
        showRange(soladoGo, 12, 14, false);
    } else if (soladoTipo == 4) {
        showRange(soladoGo, 0, 11, false);
        showRange(soladoGo, 12, 14, true);
    }
}

// Stepping wraps both ways: with max 2, forward runs 0, 1, 2, 0, and back from 0 gives 2. In a
// category without a type, the outfit is merely applied and stored again.
void Persona::step(int dir) {
    startSequence(UpdateRoupas());
    int* t = typeOf(escolha);
    if (!t) return;
    const int max = maxType(escolha);
    if (dir > 0)
        *t = *t < max ? *t + 1 : 0;
    else
        *t = *t <= 0 ? max : *t - 1;
}

void Persona::MudaVai() { step(+1); }
void Persona::MudaVem() { step(-1); }

// --- Categories ----------------------------------------------------------------------------------

void Persona::PeleSet() { escolha = kSkin; }
void Persona::CabeloSet() { escolha = kHair; }
void Persona::OlhoSet() { escolha = kEyes; }
void Persona::ChapeuSet() { escolha = kHat; }
void Persona::OculosSet() { escolha = kGlasses; }
void Persona::CamisaSet() { escolha = kShirt; }
void Persona::CalcaSet() { escolha = kTrousers; }
void Persona::SoladoSet() { escolha = kShoes; }

// --- Colours -------------------------------------------------------------------------------------

void Persona::skinColour(int n) {
    const engine::MaterialRef* m = value(matSkin, 0);
    const engine::Color* c = value(pele, n);
    if (m && *m && c) (*m)->setColor(*c);
}
void Persona::hairColour(int n) {
    const engine::MaterialRef* m = value(cabeloMat, 0);
    const engine::Color* c = value(cabe, n);
    if (m && *m && c) (*m)->setColor(*c);
}
void Persona::eyeTexture(int n) { texture(value(olhoMat, 0), value(olhoTex, n)); }

void Persona::CorPele01() { skinColour(1); }
void Persona::CorPele02() { skinColour(2); }
void Persona::CorPele03() { skinColour(3); }
void Persona::CorPele04() { skinColour(4); }
void Persona::CorPele05() { skinColour(5); }
void Persona::CorPele06() { skinColour(6); }
void Persona::CabeCor01() { hairColour(1); }
void Persona::CabeCor02() { hairColour(2); }
void Persona::CabeCor03() { hairColour(3); }
void Persona::CabeCor04() { hairColour(4); }
void Persona::CabeCor05() { hairColour(5); }
void Persona::CabeCor06() { hairColour(6); }
void Persona::CabeCor07() { hairColour(7); }
void Persona::CabeCor08() { hairColour(8); }
void Persona::CabeCor09() { hairColour(9); }
void Persona::OlhoCor01() { eyeTexture(1); }
void Persona::OlhoCor02() { eyeTexture(2); }
void Persona::OlhoCor03() { eyeTexture(3); }
void Persona::OlhoCor04() { eyeTexture(4); }
void Persona::OlhoCor05() { eyeTexture(5); }
void Persona::OlhoCor06() { eyeTexture(6); }
void Persona::OlhoCor07() { eyeTexture(7); }
void Persona::OlhoCor08() { eyeTexture(8); }
void Persona::OlhoCor09() { eyeTexture(9); }

void Persona::SetCor() { startSequence(Colorindo()); }

// The chosen colour goes to the material of the category's current type, shown or not.
engine::Sequence Persona::Colorindo() {
    // Category, type and colour index are all read after the wait, so a change made within 0.2 s
    // of the press decides what gets coloured.
    co_await engine::wait(0.2f);
    const std::vector<engine::MaterialRef>* mats = nullptr;
    switch (escolha) {
        case kHat: mats = &chapeuMat; break;
        case kGlasses: mats = &oculosMat; break;
        case kShirt: mats = &camisaMat; break;
        case kTrousers: mats = &calcaMat; break;
        case kShoes: mats = &soladoMat; break;
        // Skin, hair and eyes are coloured by their own buttons and end here. Each category that
        // gets past this point has a type, so typeOf does not return null below.
        default: co_return;
    }
    const int* type = typeOf(escolha);
    const engine::MaterialRef* m = value(*mats, *type);
    const engine::Color* c = value(cor, essaCor);
    if (m && *m && c) (*m)->setColor(*c);
}

void Persona::Def() {
    if (baseRot) baseRot->setLocalRotation(engine::Quaternion::identity());
}

// --- Per frame -----------------------------------------------------------------------------------

void Persona::update() {
    // A pause keeps whichever state was applied last; opening or closing the room takes effect on
    // the first unpaused frame.
    if (Menu::pause) return;
    if (persoPack && persoPack->activeSelf())
        roomOpen(engine::Time::deltaTime());
    else
        roomClosed();
}

void Persona::roomOpen(float dt) {
    timePerso += dt;
    if (fLook && fLook->enabled()) fLook->setEnabled(false);

    const auto cat = static_cast<std::size_t>(escolha);
    engine::Transform* place = at(tgt, cat);
    engine::Transform* point = at(look, cat);
    // Each frame covers 8 * dt of the remaining distance, about 13 percent at 60 frames per
    // second, so a category change glides instead of jumping. The aim below is taken from the
    // position just set.
    if (camT && place) camT->setPosition(engine::Vector3::Lerp(camT->position(), place->position(), 8.0f * dt));
    if (camT && point) {
        const engine::Quaternion aim = engine::Quaternion::LookRotation(point->position() - camT->position(), engine::Vector3::up());
        camT->setRotation(engine::Quaternion::Slerp(camT->rotation(), aim, 8.0f * dt));
    }

    if (camP) {
        camP->setFieldOfView(40);
        if (const std::uint32_t* m = value(corte, 1)) camP->setCullingMask(*m);
    }
    if (luz && !luz->enabled()) luz->setEnabled(true);
    show(inGame, false);
    show(at(obj, 0), true);
    if (engine::Transform* t = at(hideUi, 0)) t->setLocalEulerAngles({0, 90, 0});
    for (std::size_t i = 1; i <= 2; ++i)
        if (engine::Transform* t = at(hideUi, i)) t->setLocalEulerAngles({90, 0, 0});

    // Entry 0 of setCat is the marker itself; the chosen category indexes the button it moves to.
    engine::ui::RectTransform* marker = at(setCat, 0);
    if (engine::ui::RectTransform* button = at(setCat, cat); marker && button)
        marker->setAnchoredPosition(button->anchoredPosition());

    engine::Transform* sun = at(dirLight, 0);
    if (engine::Transform* roomSun = at(dirLight, 1); sun && roomSun) sun->setRotation(roomSun->rotation());

    if (baseRot && ctrView) {
        const float x = ctrView->localPosition().x;
        // From -20 to 20 nothing turns. Beyond that the rate is fixed, however far x goes.
        if (x > 20)
            baseRot->rotate(engine::Vector3::up(), -40.0f * dt);
        else if (x < -20)
            baseRot->rotate(engine::Vector3::up(), 40.0f * dt);
    }

    // The category marker breathes: out to 1.2 for a second, back to 1.0 for the next.
    if (marker) {
        // From dt = 0.125 s up, 8 * dt reaches 1 or more; without the clamp a long frame would
        // carry the scale past its target.
        const float f = engine::Mathf::Clamp(8.0f * dt, 0.0f, 1.0f);
        const engine::Vector3& s = marker->localScale();
        if (timePerso >= 0 && timePerso < 1)
            marker->setLocalScale({s.x + (1.2f - s.x) * f, s.y + (1.2f - s.y) * f, 0});
        else if (timePerso >= 1 && timePerso < 2)
            marker->setLocalScale({s.x + (1.0f - s.x) * f, s.y + (1.0f - s.y) * f, 0});
    }
    if (timePerso > 2) timePerso = 0;

    if (luz) luz->setIntensity(escolha == kSkin ? 2.0f : 1.0f);

    // All five panels are set from the category on every frame, so the category buttons need not
    // hide the previous panel.
    show(at(packColor, 1), escolha <= kSkin);
    show(at(packColor, 2), escolha == kHair);
    show(at(packColor, 3), escolha == kEyes);
    const bool clothing = escolha >= kHat && escolha <= kShoes;
    show(at(packColor, 0), clothing);
    show(at(packColor, 4), clothing);
}

// Runs on every unpaused frame while the room is closed, so a field of view, or an inGame state,
// set elsewhere is overwritten on the next such frame.
void Persona::roomClosed() {
    if (fLook && !fLook->enabled()) fLook->setEnabled(true);
    if (camP) {
        camP->setFieldOfView(60);
        if (const std::uint32_t* m = value(corte, 0)) camP->setCullingMask(*m);
    }
    if (luz && luz->enabled()) luz->setEnabled(false);
    show(inGame, true);
    show(at(obj, 0), false);
    if (baseRot) baseRot->setLocalRotation(engine::Quaternion::identity());
    // Held at 1 while the room is closed, so it opens on that category whatever was chosen last.
    escolha = 1;
    for (std::size_t i = 0; i <= 2; ++i)
        if (engine::Transform* t = at(hideUi, i)) t->setLocalRotation(engine::Quaternion::identity());
}
