/*
 * Sells line strength one percent at a time, switches the inventory pages, and puts colours and
 * textures on the line, reel and titan materials. While the shop is open, the physics step shows
 * the price and then derives the next one from Invent::hpSave; LinUp charges that stored price.
 * Buying depends on the line page being shown, so the tab methods also decide whether a purchase
 * is possible. A purchase runs as a timed sequence under the emCompra lock. The reel buttons only
 * record a choice, which MontaCarr applies later.
 */
#include "game/session/Compra.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/kite/Pipa.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/Slots.h"
#include "game/shared/Tr.h"

namespace {

// kLinePage indexes packLj, while kRefused and kBought index the clips in som, so reordering
// either list in the scene changes what these mean.
constexpr std::size_t kLinePage = 4;
constexpr std::size_t kRefused = 0;
constexpr std::size_t kBought = 1;

using slots::at;
using slots::show;
using slots::shown;

void setText(engine::ui::Text* t, const char* s) {
    if (t && s) t->setText(s);
}

}  // namespace

// Price of the next percent at strength hp. Each bound belongs to the cheaper band: 124 costs 10
// and 125 costs 20. A result of 0 means there is no next step, not a free one, so callers must
// test for it.
float Compra::ladderPrice(int hp) {
    if (hp <= 124) return 10;
    if (hp <= 149) return 20;
    if (hp <= 174) return 30;
    if (hp <= 199) return 40;
    if (hp <= 224) return 50;
    if (hp <= 249) return 60;
    if (hp <= 274) return 70;
    if (hp <= 299) return 80;
    if (hp <= 319) return 90;
    if (hp <= kTopOfLadder) return 100;
    return 0;
}

// --- Creation ------------------------------------------------------------------------------------

void Compra::awake() { startSequence(Ini()); }

// Loads the line and reel previews and the stored reel choice. It runs again each time the line page
// opens. It never touches the purchase lock: clearing it here could let a second purchase in before
// the first one has taken its money.
engine::Sequence Compra::Ini() {
    if (linImg && myLin) linImg->setColor(myLin->color());
    if (engine::ui::RawImage* preview = at(carrRaw, 0); preview && myCarr) preview->setColor(myCarr->color());
    carrTex = engine::Prefs::getInt("carrTex", 0);
    // A stored choice the scene has no reel for reads as the look before any choice.
    if (carrTex < 0 || static_cast<std::size_t>(carrTex) >= texCarr.size()) carrTex = 0;
    co_await engine::wait(0.2f);
    // The index is taken after the wait, from the member and not from a copy, so the preview and
    // the material both follow the value carrTex holds at this moment.
    const auto k = static_cast<std::size_t>(carrTex);
    if (engine::ui::RawImage* preview = at(carrRaw, 0); preview && k < texRawCarr.size()) preview->setTexture(texRawCarr[k]);
    if (myCarr && k < texCarr.size()) myCarr->setMainTexture(texCarr[k].str());
}

// --- Physics step --------------------------------------------------------------------------------

void Compra::fixedUpdate() {
    // The label is rebuilt only when the strength differs from the last one written, which spares
    // a string on every physics step.
    if (hpLinha && hpShown_ != Invent::hpSave) {
        hpShown_ = Invent::hpSave;
        hpLinha->setText(std::to_string(hpShown_) + "%");
    }

    const int ling = GamePlay::ling;
    engine::GameObject* linePage = at(packLj, kLinePage);
    // Both conditions are needed: closing the inventory closes the shop even if areaBuy is still
    // 1. Other code reads the open flag; Pipa::Retoma, for one, refuses to launch while it is set.
    if (Invent::areaBuy == 1 && Invent::open) {
        open = true;
        show(at(botao, 0), false);
        show(at(botao, 1), true);
        show(at(buyPack, 4), true);
        // The price as it stood before this step's ladder update.
        showPrice();
        if (shown(linePage)) {
            if (btnCompra) btnCompra->setInteractable(true);
            setText(at(info, 0), tr(ling, "", "", ""));
        } else {
            if (btnCompra) btnCompra->setInteractable(false);
            setText(at(info, 0), tr(ling, "Nada para comprar aqui no momento", "Nothing to buy here at the moment",
                                    "No hay nada que comprar aquí en este momento"));
        }
        setText(at(info, 1), tr(ling, "Melhorar por", "Upgrade with", "Actualización por"));
        // Above the top of the ladder the price keeps its last value; purchases are refused there.
        if (float p = ladderPrice(Invent::hpSave); p > 0) custoLin = p;
        return;
    }

    open = false;
    show(at(botao, 0), true);
    show(at(botao, 1), false);
    show(at(buyPack, 4), false);
    if (!shown(linePage)) {
        setText(at(info, 0), tr(ling, "", "", ""));
        return;
    }
    setText(at(info, 0), tr(ling, "Melhorar % na Loja", "Upgrade % in Store", "Mejora % en tienda"));
    // The notice breathes with the game clock: smaller on even seconds, full size on odd ones.
    if (engine::ui::RectTransform* rt = at(rectInfo, 0)) {
        const float target = Menu::clockS % 2 == 0 ? 0.8f : 1.0f;
        // The clamp stops a long step from overshooting the target. With a step of 0.02 s the
        // factor is 0.04, so a scale of 1.0 heading for 0.8 becomes 0.992.
        const float f = engine::Mathf::Clamp(2.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
        const engine::Vector3& s = rt->localScale();
        rt->setLocalScale({s.x + (target - s.x) * f, s.y + (target - s.y) * f, 0});
    }
}

void Compra::showPrice() {
    engine::ui::Text* t = at(info, 2);
    // A missing label returns before priceShown_ is updated, so the price is still written once a
    // label exists.
    if (!t || priceShown_ == custoLin) return;
    priceShown_ = custoLin;
    t->setText(engine::Locale::formatMoney(custoLin));
}

// --- Tabs ----------------------------------------------------------------------------------------

void Compra::tab(int page, int place, bool hideAll) {
    // Pages 0 to 3 are switched each time; pages 4 and 5 only with hideAll, otherwise they keep
    // their state. The page number counts from 0, but place indexes setEsc, where slot 0 is the
    // marker itself and the spots start at 1.
    const std::size_t last = hideAll ? 5 : 3;
    for (std::size_t k = 0; k <= last; ++k) show(at(packLj, k), static_cast<int>(k) == page);
    engine::ui::RectTransform* marker = at(setEsc, 0);
    engine::ui::RectTransform* spot = at(setEsc, static_cast<std::size_t>(place));
    if (marker && spot) {
        const engine::Vector3 p = spot->localPosition();
        marker->setLocalPosition(engine::Vector3{p.x, p.y, 0});
    }
}

namespace {
void animatorOn(engine::Animator* a, bool on) {
    if (a) a->setEnabled(on);
}
void rendererOn(engine::SkinnedMeshRenderer* r, bool on) {
    if (r) r->setEnabled(on);
}
}  // namespace

// Any areaBuy other than 0 leads to the line page, although only the value 1 opens the shop in the
// physics step.
void Compra::Aba() {
    if (Invent::areaBuy != 0)
        LinEdit();
    else
        PipaEdit();
}

void Compra::PipaEdit() {
    tab(0, 1);
    Pipa::titan = 0;
    animatorOn(pipAnim, false);
    rendererOn(pipaOri, false);
    show(editor, true);
    show(fnd, false);
}

// Shares page 0 with PipaEdit and differs from it only in where the marker goes.
void Compra::RaiaEdit() {
    tab(0, 2);
    Pipa::titan = 0;
    animatorOn(pipAnim, false);
    rendererOn(pipaOri, false);
    show(editor, true);
    show(fnd, false);
}

void Compra::PipasEx() {
    tab(1, 3);
    Pipa::titan = 0;
    animatorOn(pipAnim, true);
    rendererOn(pipaOri, true);
    show(editor, false);
    show(fnd, false);
}

// The only tab that sets Pipa::titan. Pipa reads the flag in its own physics step and shows the
// titan model while the inventory is open, provided the ordinary kite group is hidden.
void Compra::Titan() {
    tab(2, 4);
    Pipa::titan = 1;
    animatorOn(pipAnim, false);
    rendererOn(pipaOri, false);
    show(editor, false);
    show(fnd, false);
}

// This tab and the line and reel tabs leave Pipa::titan, the animator and the editor alone, so the
// kite chosen before stays chosen.
void Compra::RabiInv() {
    tab(3, 5);
    show(fnd, true);
}

void Compra::LinEdit() {
    tab(4, 6);
    show(fnd, true);
    startSequence(Ini());
}

void Compra::CarrEdit() {
    tab(5, 7);
    show(fnd, true);
}

// Passing false keeps the line and reel pages as they were. This matters after closing, because
// the physics step still checks the line page to decide on the upgrade notice.
void Compra::SoltarFechar() {
    tab(0, 1, false);
    Pipa::titan = 0;
    animatorOn(pipAnim, true);
    show(fnd, false);
}

// --- Purchase ------------------------------------------------------------------------------------

void Compra::Comprando() {
    if (shown(at(packLj, kLinePage))) LinUp();
}

void Compra::LinUp() {
    // Nothing is sold above the top of the ladder, nor before the shop has priced the next step.
    const bool forSale = Invent::hpSave <= kTopOfLadder && custoLin > 0;
    // Money equal to the price is enough: 10 buys a step that costs 10. The price is handed over
    // by value because custoLin can move on while the sequence runs.
    if (forSale && custoLin <= Menu::din && emCompra == 0) {
        startSequence(CompraLoad(custoLin));
        playClip(kBought);
    }
    // This test is the exact opposite of the sale test apart from the lock, so a press plays at
    // most one clip, and a press during a running purchase plays none.
    if ((!forSale || Menu::din < custoLin) && emCompra == 0) playClip(kRefused);
}

// The strength rises at once; the money goes 0.2 s later, and the purchase is stored together with
// its payment, so leaving the city right after buying can neither keep the upgrade for free nor lose
// the money without it.
engine::Sequence Compra::CompraLoad(float cost) {
    // The lock is taken before the strength rises. Going from 124 to 125 lets the next physics
    // step raise custoLin from 10 to 20 during the wait, yet this purchase still pays the 10 in
    // cost.
    emCompra = 1;
    Invent::hpSave += 1;
    co_await engine::wait(0.2f);
    Menu::din -= cost;
    engine::Prefs::setInt("hpSave", Invent::hpSave);
    engine::Prefs::setFloat("din", Menu::din);
    // The lock outlasts the payment, so purchases start at least 0.4 s apart.
    co_await engine::wait(0.2f);
    emCompra = 0;
}

void Compra::playClip(std::size_t k) {
    if (aud && k < som.size() && som[k]) aud->playOneShot(som[k]);
}

void Compra::LinhaBotaCor() { startSequence(CorNaLinha()); }
void Compra::CarrBotaCor() { startSequence(CorNaCarr()); }

// cor is read after the wait, so the colour current at that moment is used. Index 0 is not a
// choice; with it, or an index past the list, the material stays as it is and the last step sets
// the preview back to the material's colour.
engine::Sequence Compra::CorNaLinha() {
    co_await engine::wait(0.2f);
    if (cor >= 1 && static_cast<std::size_t>(cor) < cores.size()) {
        const engine::Color c = cores[static_cast<std::size_t>(cor)];
        if (linImg) linImg->setColor(c);
        if (myLin) myLin->setColor(c);
    }
    co_await engine::wait(0.1f);
    if (linImg && myLin) linImg->setColor(myLin->color());
}

// Works like CorNaLinha, for the reel: the material is the reference, and the preview is matched
// to it at the end.
engine::Sequence Compra::CorNaCarr() {
    co_await engine::wait(0.2f);
    engine::ui::RawImage* preview = at(carrRaw, 0);
    if (cor >= 1 && static_cast<std::size_t>(cor) < cores.size()) {
        const engine::Color c = cores[static_cast<std::size_t>(cor)];
        if (preview) preview->setColor(c);
        if (myCarr) myCarr->setColor(c);
    }
    co_await engine::wait(0.1f);
    if (preview && myCarr) preview->setColor(myCarr->color());
}

// --- Reel texture --------------------------------------------------------------------------------

void Compra::Carr01() { escolha = 1; }
void Compra::Carr02() { escolha = 2; }
void Compra::Carr03() { escolha = 3; }
void Compra::Carr04() { escolha = 4; }
void Compra::Carr05() { escolha = 5; }
void Compra::Carr06() { escolha = 6; }
void Compra::Carr07() { escolha = 7; }
void Compra::Carr08() { escolha = 8; }

// The Carr buttons change nothing visible; the reel is altered only when this starts the sequence.
void Compra::MontaCarr() { startSequence(MontandoCarr()); }

engine::Sequence Compra::MontandoCarr() {
    co_await engine::wait(0.2f);
    // Copied once so that another button press during the second wait cannot store a different
    // reel from the one just mounted.
    const int choice = escolha;
    const auto k = static_cast<std::size_t>(choice);
    // Slot 0 of carrRaw is the preview and the higher slots are the pictures to pick from. The
    // same index selects the material's texture in texCarr, so the two lists must stay in step.
    if (engine::ui::RawImage* preview = at(carrRaw, 0))
        if (engine::ui::RawImage* pick = at(carrRaw, k)) preview->setTexture(pick->texture());
    if (myCarr && k < texCarr.size()) myCarr->setMainTexture(texCarr[k].str());
    co_await engine::wait(0.1f);
    // Only the stored value is written here; carrTex follows when Ini next reads it.
    engine::Prefs::setInt("carrTex", choice);
}

// --- Titan texture -------------------------------------------------------------------------------

void Compra::titanTexture(int n) {
    // The texture comes from the picture in slot n and goes straight to the material, without a
    // wait. Unlike the reel choice, it is not written to Prefs here.
    engine::ui::RawImage* raw = at(titanRaw, static_cast<std::size_t>(n));
    if (myTitan && raw) myTitan->setMainTexture(raw->texture().str());
}
void Compra::Titan01() { titanTexture(1); }
void Compra::Titan02() { titanTexture(2); }
void Compra::Titan03() { titanTexture(3); }
void Compra::Titan04() { titanTexture(4); }
void Compra::Titan05() { titanTexture(5); }
void Compra::Titan06() { titanTexture(6); }
void Compra::Titan07() { titanTexture(7); }
void Compra::Titan08() { titanTexture(8); }
