// The effect and prop objects' own behaviours, shared by the wiring files.
#include "scenes/city/Props.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/Destroy.h"
#include "game/world/FxTime.h"
#include "game/world/HitSom.h"
#include "game/world/Movement.h"
#include "game/world/RandBonus.h"

namespace scenes::city {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// The hit clips every hit sound draws from, [1..7]: four knocks, then three cracks.
const std::vector<engine::AudioClipRef>& hitClips() {
    // The list is built on the first call and every later call returns the same one, so hit
    // objects share these clips instead of making their own. It has eight entries because the
    // slots count from 1; both loops skip slot 0, which stays null.
    static const std::vector<engine::AudioClipRef> clips = [] {
        std::vector<engine::AudioClipRef> v(8, nullptr);
        // The fifth argument climbs by 90 per knock: 790 for k = 1 up to 1060 for k = 4.
        for (int k = 1; k <= 4; ++k)
            v[static_cast<std::size_t>(k)] = engine::AudioClip::make(numbered("HitKnock", k, 1), 0.18f, engine::SoundKind::Noise,
                                                                     700.0f + 90.0f * static_cast<float>(k));
        // Slots run on from the knocks while the names restart at 1, so k = 5 is crack 1 with 2800
        // and k = 7 is crack 3 with 3200.
        for (int k = 5; k <= 7; ++k)
            v[static_cast<std::size_t>(k)] = engine::AudioClip::make(numbered("HitCrack", k - 4, 1), 0.3f, engine::SoundKind::Chirp,
                                                                     1800.0f + 200.0f * static_cast<float>(k), 500);
        return v;
    }();
    return clips;
}

// Built once and shared like the hit clips, but filled from index 0 with no empty slot.
const std::array<engine::AudioClipRef, 3>& splashClips() {
    static const std::array<engine::AudioClipRef, 3> clips{
        engine::AudioClip::make("PieceSplash1", 0.4f, engine::SoundKind::Chirp, 1300, 350),
        engine::AudioClip::make("PieceSplash2", 0.45f, engine::SoundKind::Chirp, 1100, 300),
        engine::AudioClip::make("PieceSplash3", 0.5f, engine::SoundKind::Chirp, 1500, 380)};
    return clips;
}

}  // namespace

// Each call adds a new HitSom and a new AudioSource, so call it once per object.
void hitSound(GameObject& g, int kind) {
    auto& h = g.addComponent<HitSom>();
    h.tipo = kind;
    h.aud = &g.addComponent<engine::AudioSource>();
    h.aud->setVolume(0.6f);
    h.som = hitClips();
}

engine::Template driftingPuff(const std::string& name, engine::PrimitiveMesh m, const Vector3& scale, const Color& colour,
                              float life, const Vector3& drift) {
    // The recipe captures by value because it runs after this function has returned, when the
    // arguments behind the references may be gone.
    return engine::Template(name, [=](engine::Scene& s) -> GameObject& {
        GameObject& g = mesh(s, name, nullptr, m, Vector3{}, scale, colour);
        g.addComponent<Movement>().movementVector = drift;
        // The countdown belongs to the instance just built, so each puff gets its full life.
        engine::destroy(g, life);
        return g;
    });
}

engine::Template fallingPiece(const std::string& name, const Vector3& size, const Color& colour) {
    // Both effect templates are made once per kind of piece and captured below, so the pieces
    // built from one template share them.
    const engine::Template dust = driftingPuff(name + "Dust", engine::PrimitiveMesh::Sphere, Vector3{0.8f, 0.3f, 0.8f},
                                               Color{0.7f, 0.62f, 0.5f, 0.6f}, 0.6f, Vector3{0, 0.5f, 0});
    const engine::Template splash = driftingPuff(name + "Splash", engine::PrimitiveMesh::Sphere, Vector3{1.0f, 0.4f, 1.0f},
                                                 Color{0.75f, 0.88f, 1, 0.7f}, 0.6f, Vector3{0, 0.8f, 0});
    return engine::Template(name, [=](engine::Scene& s) -> GameObject& {
        GameObject& g = mesh(s, name, nullptr, engine::PrimitiveMesh::Box, Vector3{}, size, colour);
        auto& col = g.addComponent<engine::BoxCollider>();
        col.setSize(Vector3{1, 1, 1});  // the unit box, scaled with the piece
        auto& body = g.addComponent<engine::Rigidbody>();
        body.setMass(0.05f);
        body.setDrag(1.5f);  // ribbon bits flutter down rather than drop
        auto& fx = g.addComponent<FxTime>();
        // Dust sits at index 0 and splash at index 1.
        fx.fx = {dust, splash};
        fx.aud = &g.addComponent<engine::AudioSource>();
        fx.som = splashClips();
        g.addComponent<Destroy>();
        // A piece that lands on nothing (off the map's edge) does not fall for ever.
        engine::destroy(g, 20);
        return g;
    });
}

GameObject& coin(engine::Scene& s, const std::string& name, GameObject* parent, const Vector3& at) {
    GameObject& g = mesh(s, name, parent, engine::PrimitiveMesh::Cylinder, at, Vector3{0.9f, 0.08f, 0.9f}, Color{1, 0.8f, 0.15f, 1});
    // These are world angles, set after parenting, so a turned parent does not tilt the coin. The
    // quarter turn about x brings the cylinder's thin axis, scaled to 0.08, from y onto z.
    g.transform().setEulerAngles(Vector3{90, 0, 0});  // stands on its edge, facing along z
    auto& box = g.addComponent<engine::BoxCollider>();
    box.setSize(Vector3{1, 1, 1});
    // A trigger reports the overlap without blocking whatever passes through the coin.
    box.setIsTrigger(true);
    g.addComponent<RandBonus>();
    return g;
}

}  // namespace scenes::city
