/*
 * Button handlers mostly just record a choice, and lateUpdate() turns the recorded state into what
 * is seen: which preview, slider group and panel are shown, how the model is bent and how the
 * camera frames it. Prints are the exception and go to the buttons or materials at once. Ini()
 * must load the sliders before the first lateUpdate(), because applySlider() writes the slider
 * values back to the store and would otherwise replace the saved shape with the scene's defaults.
 */
#include "game/session/Editpip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "game/kite/Pipa.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"

namespace {

using slots::at;
using slots::show;
using slots::shown;

// Accepts a null mesh, so applySlider() can address each model's meshes without checking them one
// by one.
void weight(engine::SkinnedMeshRenderer* r, int shape, float w) {
    if (r) r->setBlendShapeWeight(shape, w);
}

// Indexed by slider number, so entry 0 is unused. The order must match the cases of applySlider(),
// and renaming a key would orphan the value players have stored under it.
constexpr const char* kKeys[Editpip::kSliders + 1] = {
    nullptr,  "bico",       "cimaUp",   "cimaExt", "cimaCur", "baixoUp", "baixoCur",
    "baixoInt", "centerUp", "centerLarg", "asaCurva", "ponta", "tomahawk"};

// Backdrop scale shared by the three framings used when no titan kite is selected.
const engine::Vector3 kBackdrop{0.625f, 0.625f, 62.5f};

}  // namespace

const char* Editpip::key(int k) { return k >= 1 && k <= kSliders ? kKeys[k] : nullptr; }

// --- Creation ------------------------------------------------------------------------------------

void Editpip::awake() { Ini(); }

void Editpip::Ini() {
    for (int k = 1; k <= kSliders; ++k)
        if (engine::ui::Slider* s = at(sli, static_cast<std::size_t>(k))) s->setValue(engine::Prefs::getFloat(kKeys[k]));
    // page() does not record which page it shows, so packTex is set to match Pack02() and the
    // arrows step on from there.
    packTex = 2;
    Pack02();
}

// --- Prints --------------------------------------------------------------------------------------

void Editpip::page(int p) {
    for (int i = 1; i <= kPerPage; ++i) {
        engine::ui::RawImage* raw = at(slotRaw, static_cast<std::size_t>(i));
        // Prints count from 1, twelve to a page: page 2 starts at 12 * 2 + 1 = 25, and page 8 ends
        // at 108. A button with no print in the list keeps its previous picture.
        const auto t = static_cast<std::size_t>(kPerPage * p + i);
        if (raw && t < tex.size()) raw->setTexture(tex[t]);
    }
}
void Editpip::Pack00() { page(0); }
void Editpip::Pack01() { page(1); }
void Editpip::Pack02() { page(2); }
void Editpip::Pack03() { page(3); }
void Editpip::Pack04() { page(4); }
void Editpip::Pack05() { page(5); }
void Editpip::Pack06() { page(6); }
void Editpip::Pack07() { page(7); }
void Editpip::Pack08() { page(8); }

void Editpip::EstLeft() {
    // packTex is a public field, so a value outside 0..8 makes the arrow do nothing instead of
    // indexing with it.
    if (packTex < 0 || packTex >= kPages) return;
    // Wraps around: left of page 0 is page 8, and EstRight() goes from 8 back to 0.
    packTex = packTex == 0 ? kPages - 1 : packTex - 1;
    page(packTex);
}

void Editpip::EstRight() {
    if (packTex < 0 || packTex >= kPages) return;
    packTex = packTex == kPages - 1 ? 0 : packTex + 1;
    page(packTex);
}

void Editpip::choose(int n) {
    escolha = n;
    Escolheu();
}

void Editpip::Escolheu() {
    engine::ui::RawImage* raw = at(slotRaw, static_cast<std::size_t>(escolha));
    // escolha is 0 until a button has been chosen, and slot 0 is not a print button.
    if (!raw || escolha < 1) return;
    // The print is read from the button rather than from tex, so it is the one the player sees,
    // whatever page is up.
    const std::string& t = raw->texture().str();
    if (matPip) matPip->setMainTexture(t);
    if (matBic) matBic->setMainTexture(t);
}

void Editpip::Est01() { choose(1); }
void Editpip::Est02() { choose(2); }
void Editpip::Est03() { choose(3); }
void Editpip::Est04() { choose(4); }
void Editpip::Est05() { choose(5); }
void Editpip::Est06() { choose(6); }
void Editpip::Est07() { choose(7); }
void Editpip::Est08() { choose(8); }
void Editpip::Est09() { choose(9); }
void Editpip::Est10() { choose(10); }
void Editpip::Est11() { choose(11); }
void Editpip::Est12() { choose(12); }

// These four set a mode and nothing else; the next lateUpdate() switches the objects.
void Editpip::PipaEdit() { pipRaia = 0; }
void Editpip::RaiaEdit() { pipRaia = 1; }
void Editpip::EstampaEdit() { editMode = 0; }
void Editpip::AjusteEdit() { editMode = 1; }

// --- After each frame ----------------------------------------------------------------------------

void Editpip::applySlider(int k) {
    engine::ui::Slider* s = at(sli, static_cast<std::size_t>(k));
    // A missing slider leaves its field, its blend shapes and its stored value as they were.
    if (!s) return;
    const float v = s->value();
    switch (k) {
        case 1:
            bico = v;
            weight(vPipaSkin, 9, v);
            weight(ePipaSkin, 1, v);
            break;
        case 2:
            cimaUp = v;
            // Up and down are opposite shapes driven by one slider, their weights adding up to
            // 100: a value of 30 gives 30 up and 70 down, and 50 gives an even mix. Sliders 5 and
            // 8 work the same way.
            cimaDown = 100 - v;
            weight(pipaSkin, 1, v);
            weight(vPipaSkin, 1, v);
            weight(pipaSkin, 2, cimaDown);
            weight(vPipaSkin, 2, cimaDown);
            break;
        case 3:
            cimaExt = v;
            weight(pipaSkin, 3, v);
            weight(vPipaSkin, 3, v);
            break;
        case 4:
            cimaCur = v;
            weight(pipaSkin, 4, v);
            weight(vPipaSkin, 4, v);
            break;
        case 5:
            baixoUp = v;
            baixoDown = 100 - v;
            weight(pipaSkin, 5, v);
            weight(vPipaSkin, 5, v);
            weight(pipaSkin, 6, baixoDown);
            weight(vPipaSkin, 6, baixoDown);
            break;
        case 6:
            // Slider 5 uses shapes 5 and 6, so from here the standard model's shape index is one
            // above the slider number.
            baixoCur = v;
            weight(pipaSkin, 7, v);
            weight(vPipaSkin, 7, v);
            break;
        case 7:
            baixoInt = v;
            weight(pipaSkin, 8, v);
            weight(vPipaSkin, 8, v);
            break;
        case 8:
            centerUp = v;
            centerDown = 100 - v;
            weight(raiaSkin, 1, v);
            weight(vRaiaSkin, 1, v);
            weight(raiaSkin, 2, centerDown);
            weight(vRaiaSkin, 2, centerDown);
            break;
        case 9:
            // On the raia meshes slider 8 takes shapes 1 and 2, so sliders 9 to 12 map to shape k
            // - 6.
            centerLarg = v;
            weight(raiaSkin, 3, v);
            weight(vRaiaSkin, 3, v);
            break;
        case 10:
            asaCurva = v;
            weight(raiaSkin, 4, v);
            weight(vRaiaSkin, 4, v);
            break;
        case 11:
            ponta = v;
            weight(raiaSkin, 5, v);
            weight(vRaiaSkin, 5, v);
            break;
        case 12:
            tomahawk = v;
            weight(raiaSkin, 6, v);
            weight(vRaiaSkin, 6, v);
            break;
        default: return;
    }
    // The edited set is stored every frame; a value already in the store is not written again.
    const auto i = static_cast<std::size_t>(k);
    // stored_ starts out as zeros, so without the valid flag a slider resting at 0 would pass for
    // already written.
    if (!storedValid_[i] || stored_[i] != v) {
        engine::Prefs::setFloat(kKeys[k], v);
        stored_[i] = v;
        storedValid_[i] = true;
    }
}

void Editpip::frame(const engine::Vector3& camPos, float size, const engine::Vector3& backdrop) {
    if (camEdit) camEdit->setLocalPosition(camPos);
    if (essaCam) essaCam->setOrthographicSize(size);
    if (fundo) fundo->setLocalScale(backdrop);
}

void Editpip::lateUpdate() {
    const bool plainShown = pipaOri && pipaOri->enabled();
    if (pipRaia == 0) {
        show(at(prGo, 0), true);
        show(at(grupoSli, 0), true);
        show(at(prGo, 1), false);
        show(at(grupoSli, 1), false);
        // Just the sliders of the shape set being edited are applied and stored; the other set
        // waits until its mode is chosen.
        for (int k = 1; k <= 7; ++k) applySlider(k);
        if (!plainShown && Pipa::titan == 0) frame({1.28f, -2, 0.1f}, 0.72f, kBackdrop);
    } else if (pipRaia == 1) {
        show(at(prGo, 1), true);
        show(at(grupoSli, 1), true);
        show(at(prGo, 0), false);
        show(at(grupoSli, 0), false);
        for (int k = 8; k <= kSliders; ++k) applySlider(k);
        if (!plainShown && Pipa::titan == 0) frame({0.98f, -2, -0.28f}, 0.72f, kBackdrop);
    }
    // The framing conditions exclude one another, so at most one framing applies per frame. The
    // plain model uses this one for either shape set.
    if (plainShown && Pipa::titan == 0) frame({1.24f, -2, -0.08f}, 0.72f, kBackdrop);
    if (!plainShown && Pipa::titan == 1) {
        if (shown(at(pack, 2))) {
            // The titan preview breathes with the game clock.
            const bool even = Menu::clockS % 2 == 0;
            // Moves the size a share of the remaining way each frame: at 0.05 s the share is 0.2,
            // so 1.0 heading for 1.2 becomes 1.04. The clamp stops a frame longer than 0.25 s from
            // overshooting.
            const float f = engine::Mathf::Clamp(4.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
            // The camera position and the backdrop jump as the second changes between even and
            // odd; the size alone is eased.
            if (camEdit) camEdit->setLocalPosition({1.8f, -2, even ? -0.08f : -0.04f});
            if (essaCam) {
                const float size = essaCam->orthographicSize();
                const float target = even ? 1.0f : 1.2f;
                essaCam->setOrthographicSize(size + (target - size) * f);
            }
            if (fundo) fundo->setLocalScale(even ? engine::Vector3{0.9f, 0.9f, 62.5f} : engine::Vector3{1.1f, 1.1f, 62.5f});
        } else {
            // The still framing uses the midpoints of the pulse: -0.06 between -0.08 and -0.04,
            // size 1.1 between 1.0 and 1.2, backdrop 1 between 0.9 and 1.1.
            frame({1.8f, -2, -0.06f}, 1.1f, {1, 1, 62.5f});
        }
    }
    // A mode other than 0 or 1 leaves both panels as they are.
    if (editMode == 0) {
        show(at(edit, 0), true);
        show(at(edit, 1), false);
    } else if (editMode == 1) {
        show(at(edit, 0), false);
        show(at(edit, 1), true);
    }
}
