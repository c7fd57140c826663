// The graphics settings page: ten rows of caption, value and a pair of step buttons over a scroll bar
// (the rows are taller than the page), the native size beside the resolution, the loading notice of a
// quality change and the Default preset with its confirmation. The page components sit on the host,
// which stays active while the page itself is hidden most of the time.
#include "scenes/pages/GraphicsPage.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/Grafico.h"
#include "game/frontend/Sombras.h"
#include "scenes/city/CityParts.h"
#include "scenes/pages/PageParts.h"

using engine::GameObject;
using scenes::city::button;
using scenes::city::label;
using scenes::city::panel;

namespace scenes::pages {

namespace {

// A button whose caption the page component writes (null label text: the page sets it each frame).
engine::ui::Text* captionOf(engine::ui::Button& b) { return b.gameObject().getComponentInChildren<engine::ui::Text>(true); }

}  // namespace

GraphicsPage buildGraphicsPage(engine::Scene& s, GameObject& host, GameObject& page,
                               const std::array<std::vector<engine::Renderer*>, 7>* shadowLists) {
    Grafico& g = host.addComponent<Grafico>();
    g.setEnabled(false);
    Sombras& sh = host.addComponent<Sombras>();
    sh.setEnabled(false);
    if (shadowLists) {
        const auto& l = *shadowLists;
        sh.quadFront = l[0];
        sh.quadBack = l[1];
        sh.quadRight = l[2];
        sh.quadLeft = l[3];
        sh.quadUp = l[4];
        sh.postLuz = l[5];
        sh.outros = l[6];
    }

    // The rows move under the bar (the page shows those inside it); the page component scrolls them
    // every frame.
    engine::ui::ensureRectTransform(page).setClipsChildren(true);
    engine::ui::RectTransform& rows = panel(s, "GraphicsRows", &page);
    g.optRect = &rows;
    GameObject* r = &rows.gameObject();

    const Row res = row(s, "Resolution", r, 0);
    const Row qua = row(s, "Quality", r, 1);
    const Row ata = row(s, "AntiAliasing", r, 2);
    const Row sbs = row(s, "Shadows", r, 3);
    const Row sbr = row(s, "ShadowResolution", r, 4);
    const Row sbc = row(s, "SceneShadows", r, 5);
    const Row sao = row(s, "AmbientOcclusion", r, 6);
    const Row pos = row(s, "PostProcess", r, 7);
    const Row nev = row(s, "Fog", r, 8);
    const Row efe = row(s, "Effects", r, 9);
    g.resTxt = {res.caption, res.value};
    g.quaTxt = {qua.caption, qua.value};
    g.ataTxt = {ata.caption, ata.value};
    g.sbsTxt = {sbs.caption, sbs.value};
    g.sbrTxt = {sbr.caption, sbr.value};
    g.sbcTxt = {sbc.caption, sbc.value};
    g.saoTxt = {sao.caption, sao.value};
    g.posTxt = {pos.caption, pos.value};
    g.nevTxt = {nev.caption, nev.value};
    g.efeTxt = {efe.caption, efe.value};
    g.resNat = &label(s, "NativeResolution", res.row, kCentre, {200, 28}, {150, 40}, 18);

    step(s, "ResMenos", res.row, -220, "-", &g, &Grafico::ResMenos, "Grafico::ResMenos");
    step(s, "ResMais", res.row, 220, "+", &g, &Grafico::ResMais, "Grafico::ResMais");
    step(s, "Qmenos", qua.row, -220, "-", &g, &Grafico::Qmenos, "Grafico::Qmenos");
    step(s, "Qmais", qua.row, 220, "+", &g, &Grafico::Qmais, "Grafico::Qmais");
    step(s, "AAmenos", ata.row, -220, "-", &g, &Grafico::AAmenos, "Grafico::AAmenos");
    step(s, "AAmais", ata.row, 220, "+", &g, &Grafico::AAmais, "Grafico::AAmais");
    step(s, "SombMenos", sbs.row, -220, "-", &g, &Grafico::SombMenos, "Grafico::SombMenos");
    step(s, "SombMais", sbs.row, 220, "+", &g, &Grafico::SombMais, "Grafico::SombMais");
    step(s, "SbResMenos", sbr.row, -220, "-", &g, &Grafico::SbResMenos, "Grafico::SbResMenos");
    step(s, "SbResMais", sbr.row, 220, "+", &g, &Grafico::SbResMais, "Grafico::SbResMais");
    step(s, "DesativarSombras", sbc.row, -220, "-", &sh, &Sombras::DesativarSombras, "Sombras::DesativarSombras");
    step(s, "AtivarSombras", sbc.row, 220, "+", &sh, &Sombras::AtivarSombras, "Sombras::AtivarSombras");
    step(s, "SsaoMenos", sao.row, -220, "-", &g, &Grafico::SsaoMenos, "Grafico::SsaoMenos");
    step(s, "SsaoMais", sao.row, 220, "+", &g, &Grafico::SsaoMais, "Grafico::SsaoMais");
    step(s, "PosMenos", pos.row, -220, "-", &g, &Grafico::PosMenos, "Grafico::PosMenos");
    step(s, "PosMais", pos.row, 220, "+", &g, &Grafico::PosMais, "Grafico::PosMais");
    step(s, "FogMenos", nev.row, -220, "-", &g, &Grafico::FogMenos, "Grafico::FogMenos");
    step(s, "FogMais", nev.row, 220, "+", &g, &Grafico::FogMais, "Grafico::FogMais");
    step(s, "FxMenos", efe.row, -220, "-", &g, &Grafico::FxMenos, "Grafico::FxMenos");
    step(s, "FxMais", efe.row, 220, "+", &g, &Grafico::FxMais, "Grafico::FxMais");

    // The Default preset: one button, and in its place after a press the Apply / Cancel confirmation.
    const float defY = kRowTop - kRowStep * 10;
    GameObject& decide = scenes::city::rect(s, "DefaultGroup", r, kCentre, {35, defY}, {560, 110}).gameObject();
    engine::ui::Button& defBtn = button(s, "DefDecide", &decide, kCentre, {0, 0}, {300, 80}, kButton, "");
    UI_BIND(defBtn.onClick, &g, Grafico, DefDecide);
    GameObject& confirm = scenes::city::rect(s, "DefaultConfirm", r, kCentre, {35, defY}, {560, 110}).gameObject();
    engine::ui::Button& apply = button(s, "DefZero", &confirm, kCentre, {-160, 0}, {260, 80}, kButton, "");
    UI_BIND(apply.onClick, &g, Grafico, DefZero);
    engine::ui::Button& cancel = button(s, "DefCancel", &confirm, kCentre, {160, 0}, {260, 80}, kButton, "");
    UI_BIND(cancel.onClick, &g, Grafico, DefCancel);
    confirm.setActive(false);
    g.defDec = {&decide, &confirm};
    g.defTxt = {captionOf(defBtn), captionOf(apply), captionOf(cancel)};

    // The notice of a quality change, over the rows, not scrolled with them.
    engine::ui::Text& loading = label(s, "GraphicsLoading", &page, kCentre, {0, 0}, {400, 60}, 32);
    loading.gameObject().setActive(false);
    g.loadSet = &loading;

    g.bar = &scrollBar(s, "GraphicsBar", page);

    return {&g, &sh};
}

}  // namespace scenes::pages
