// The gameplay page (difficulty, kite indicator, pedestrian density), the controls page (look
// sensitivity, stick fade, stick visibility) and the sound page (master volume): each a column of
// rows, a caption across the top of the row and the value between its two step buttons below.
#include "scenes/pages/SettingsPages.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/Controle.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Som.h"
#include "scenes/city/CityParts.h"
#include "scenes/pages/PageParts.h"

using engine::Color;
using engine::GameObject;
using scenes::city::image;
using scenes::city::panel;

namespace scenes::pages {


GamePlay& buildGameplayPage(engine::Scene& s, GameObject& host, GameObject& page) {
    GamePlay& gp = host.addComponent<GamePlay>();
    gp.setEnabled(false);

    // The rows scroll under the page's bar (they fit as they are; the bar is there for more).
    GameObject& rows = panel(s, "GameplayRows", &page).gameObject();
    engine::ui::ensureRectTransform(page).setClipsChildren(true);
    const Row dif = row(s, "Difficulty", &rows, 0);
    const Row ind = row(s, "KiteIndicator", &rows, 1);
    const Row ped = row(s, "Pedestrians", &rows, 2);
    gp.difTxt = {dif.caption, dif.value};
    gp.hudTxt = {ind.caption, ind.value};
    gp.pedTxt = {ped.caption, ped.value};

    step(s, "DifMenos", dif.row, -220, "-", &gp, &GamePlay::DifMenos, "GamePlay::DifMenos");
    step(s, "DifMais", dif.row, 220, "+", &gp, &GamePlay::DifMais, "GamePlay::DifMais");
    step(s, "HudPipa", ind.row, 220, "<>", &gp, &GamePlay::HudPipa, "GamePlay::HudPipa");
    step(s, "PedMenos", ped.row, -220, "-", &gp, &GamePlay::PedMenos, "GamePlay::PedMenos");
    step(s, "PedMais", ped.row, 220, "+", &gp, &GamePlay::PedMais, "GamePlay::PedMais");

    engine::ui::Scrollbar& bar = scrollBar(s, "GameplayBar", page);
    engine::ui::RectTransform* rowsRect = &engine::ui::ensureRectTransform(rows);
    bar.onValueChanged.bind("GameplayRows::scroll", [rowsRect](float v) { rowsRect->setAnchoredPosition({0, 120 * v}); });
    gp.bar = &bar;
    return gp;
}

Controle& buildControlsPage(engine::Scene& s, GameObject& host, GameObject& page) {
    Controle& ctr = host.addComponent<Controle>();
    ctr.setEnabled(false);

    const Row sen = row(s, "Sensitivity", &page, 0);
    const Row fad = row(s, "StickFade", &page, 1);
    const Row eye = row(s, "StickView", &page, 2);
    ctr.senTxt = {sen.caption, sen.value};
    ctr.fadTxt = {fad.caption, fad.value};
    ctr.eyeTxt = {eye.caption, eye.value};

    step(s, "SensibMenos", sen.row, -220, "-", &ctr, &Controle::SensibMenos, "Controle::SensibMenos");
    step(s, "SensibMais", sen.row, 220, "+", &ctr, &Controle::SensibMais, "Controle::SensibMais");
    step(s, "FadeMenos", fad.row, -220, "-", &ctr, &Controle::FadeMenos, "Controle::FadeMenos");
    step(s, "FadeMais", fad.row, 220, "+", &ctr, &Controle::FadeMais, "Controle::FadeMais");
    step(s, "EyeMenos", eye.row, -220, "-", &ctr, &Controle::EyeMenos, "Controle::EyeMenos");
    step(s, "EyeMais", eye.row, 220, "+", &ctr, &Controle::EyeMais, "Controle::EyeMais");
    return ctr;
}

Som& buildSoundPage(engine::Scene& s, GameObject& host, GameObject& page) {
    Som& som = host.addComponent<Som>();
    som.setEnabled(false);

    const Row vol = row(s, "Volume", &page, 0);
    som.txt = {vol.caption, vol.value};
    step(s, "VolMenos", vol.row, -220, "-", &som, &Som::Menos, "Som::Menos");
    step(s, "VolMais", vol.row, 220, "+", &som, &Som::Mais, "Som::Mais");

    // The volume as a bar that fills from the left.
    engine::ui::Image& track = image(s, "VolumeTrack", &page, kCentre, {0, 0}, {500, 30}, Color{1, 1, 1, 0.15f});
    track.setRaycastTarget(false);
    engine::ui::Image& fill = image(s, "VolumeBar", &track.gameObject(), kCentre, {0, 0}, {500, 30}, Color{0.3f, 0.8f, 0.4f, 1});
    fill.type = engine::ui::Image::Type::Filled;
    fill.fillMethod = engine::ui::Image::FillMethod::Horizontal;
    fill.setRaycastTarget(false);
    som.bar = &fill;
    return som;
}

}  // namespace scenes::pages
