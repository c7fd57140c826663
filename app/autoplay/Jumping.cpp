// Jumping on foot now and then (the jump button), and the footsteps and landings heard, counted by
// the surface they were on.
#include "app/autoplay/Behaviour.h"
#include "app/autoplay/Context.h"
#include "engine/audio/AudioSource.h"
#include "game/world/Piso.h"

namespace app::autoplay {
namespace {

class Jumping final : public Behaviour {
public:
    void steps(Turn& turn) override { turn.push_back({order::Jump, [this](Context& c) { return jump(c); }}); }

    void onScene(Context& c) override {
        nextJump_ = c.drawInt(3, 15) * kSecond;
        lastPlay_ = 0;
    }

    // A new clip on the sensor's source is a footstep of the surface its clip belongs to, or a
    // landing.
    void observe(Context& c) override {
        const Piso* piso = c.see().piso();
        if (!piso || !piso->aud) return;
        const std::uint64_t id = piso->aud->playId();
        if (id == lastPlay_) return;
        lastPlay_ = id;
        const engine::AudioClipRef& clip = piso->aud->clip();
        if (!clip) return;
        for (std::size_t k = 0; k < piso->passo.size(); ++k)
            if (clip == piso->passo[k]) ++c.sum.footsteps[k / 4];
        for (const engine::AudioClipRef& l : piso->pulo)
            if (clip == l) ++c.sum.landings;
    }

private:
    // Never takes the turn: the jump happens while the walk goes on.
    bool jump(Context& c) {
        if (!Context::onFoot() || c.sceneFrame < nextJump_) return false;
        if (c.press("JumpButton")) ++c.sum.jumps;
        nextJump_ = c.sceneFrame + c.drawInt(4, 25) * kSecond;
        return false;
    }

    long nextJump_ = 0;
    std::uint64_t lastPlay_ = 0;
};

}  // namespace

std::unique_ptr<Behaviour> makeJumping(Context&) { return std::make_unique<Jumping>(); }

}  // namespace app::autoplay
