#include "game/world/Ambiente.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/GamePlay.h"
#include "game/shared/Tr.h"

namespace {

// The sun of each sky: its rotation (Euler degrees), the light's intensity, the heading dirSol takes
// (plus 180) and the ambient grey.
struct Sun {
    float x, y, z;
    float intensity;
    float yRot;
    float grey;
};
constexpr Sun kSuns[Ambiente::kSkies + 1] = {
    {0, 0, 0, 0, 0, 0},
    {46.8f, 212.4f, 0, 1.2f, 215, 0.5f},
    {64.4f, 175, 0, 1.2f, 180, 0.5f},
    {62.8f, 86.8f, 0, 1.2f, 65, 0.5f},
    {46.6f, 57.6f, 0, 1.2f, 45, 0.5f},
    {34, 180.2f, 0, 1.0f, 180, 0.5f},
    {41.8f, 20.6f, 0, 0.8f, 25, 0.5f},
    {8.8f, -90.4f, 0, 0.9f, -90, 0.6f},
};

}  // namespace

void Ambiente::awake() { RandomCeu(); }

void Ambiente::RandomCeu() {
    mySky = engine::Random::range(1, kSkies);  // 1..6: the evening sky only by the buttons
    startSequence(CheckCeu());
}

// The buttons start the sequence first and change the sky after it, so its steps apply the new one;
// two presses within 0.1 s both apply the sky current when their steps run, so the last press wins.
void Ambiente::CeuVai() {
    startSequence(CheckCeu());
    mySky = mySky >= kSkies ? 1 : mySky + 1;
}

void Ambiente::CeuVem() {
    startSequence(CheckCeu());
    mySky = mySky <= 1 ? kSkies : mySky - 1;
}

void Ambiente::RefreshSky() { startSequence(CheckCeu()); }

engine::Sequence Ambiente::CheckCeu() {
    co_await engine::wait(0.1f);
    if (mySky < 1 || mySky > kSkies) co_return;
    const auto k = static_cast<std::size_t>(mySky);
    engine::RenderSettings::setSkyboxMaterial(ceu[k]);
    if (img) img->setSprite(spt[k]);
    if (luz) luz->setColor(corLuz[k]);
    engine::RenderSettings::setFogColor(fogCor[k]);
    if (const char* word = tr(GamePlay::ling, "Céu ", "Sky ", "Cielo "))
        if (txt) txt->setText(std::string(word) + std::to_string(mySky));
    const Sun& s = kSuns[k];
    if (sol) sol->setEulerAngles(engine::Vector3{s.x, s.y, s.z});
    if (luz) luz->setIntensity(s.intensity);
    yRot = s.yRot;
    fCor = s.grey;

    co_await engine::wait(0.1f);
    engine::RenderSettings::setAmbientLight(engine::Color{fCor, fCor, fCor, 1});
    if (dirSol) dirSol->setEulerAngles(engine::Vector3{0, yRot + 180, 0});
}

void Ambiente::describe(std::string& out) const { out += " sky=" + std::to_string(mySky); }
