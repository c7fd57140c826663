// The road traffic: four cars of the city's car model in four paints on one of the layout's traffic
// loops, with their bodies ("Car01mov".."Car04mov" carrying "ColCar01".."ColCar04"), their fronts
// ("HitCarF"), their horn triggers ("Car01Trig".."Car04Trig"), engines and horns, and the traffic
// component that drives them, which stands outside the group the start locations and the traffic-off
// zone switch.
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/vehicles/Car.h"
#include "game/world/Carros.h"
#include "scenes/city/CarModel.h"
#include "scenes/city/CityParts.h"

using engine::Quaternion;

namespace scenes::city {

namespace {

// The four paints of the traffic, body and roof.
constexpr const char* kPaint[Carros::kCars + 1][2] = {{}, {"red", "white"}, {"yellow", "black"}, {"green", "white"}, {"white", "blue"}};
// The car model's origin stands this far above the street.
constexpr float kModelHeight = 0.75f;
// Within this of a car the engine is heard, and the sound range counts as on screen.
constexpr float kSoundRange = 45;

engine::AudioSource& source(GameObject& g, float range) {
    auto& a = g.addComponent<engine::AudioSource>();
    a.setSpatialBlend(1);
    a.setMinDistance(4);
    a.setMaxDistance(range);
    return a;
}

}  // namespace

const TrafficLoop* trafficLoop(const Layout& l) {
    const TrafficLoop* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const TrafficLoop& loop : l.traffic) {
        if (loop.waypoints.size() < 2) continue;
        for (const Vector3& p : loop.waypoints) {
            const float d = Vector3::Distance(p, l.playerStart);
            if (d < nearest) nearest = d, best = &loop;
        }
    }
    return best;
}

void buildTraffic(City& c) {
    engine::Scene& s = c.scene;
    const TrafficLoop* loop = trafficLoop(c.layout);
    if (!loop) return;
    const std::vector<Vector3>& wp = loop->waypoints;
    const int count = static_cast<int>(wp.size());

    GameObject& control = s.create("TrafficControl");
    auto& carros = control.addComponent<Carros>();
    GameObject& route = point(s, "TrafficRoute", &control, Vector3{});
    for (int i = 0; i < count; ++i)
        carros.wpA.push_back(&point(s, numbered("TrafficWp", i, 3), &route, wp[static_cast<std::size_t>(i)]).transform());
    carros.wayPointTotal = count - 1;
    // Nine horns, from a small car's beep to a lorry's blare.
    carros.bz.push_back(nullptr);
    for (int k = 1; k <= 9; ++k)
        carros.bz.push_back(engine::AudioClip::make(numbered("Horn", k, 1), 0.35f + 0.08f * static_cast<float>(k % 4),
                                                    engine::SoundKind::Tone, 560.0f - 30.0f * static_cast<float>(k)));
    const auto engineClip = engine::AudioClip::make("TrafficEngine", 1.0f, engine::SoundKind::Tone, 58);

    Car* playerCar = s.findComponent<Car>();
    GameObject& group = s.create("Traffic");
    for (int n = 1; n <= Carros::kCars; ++n) {
        const auto i = static_cast<std::size_t>(n);
        // Spread around the loop, each half way to the waypoint it heads for and facing it (a car
        // exactly 10 or 4 from its waypoint gets no speed while the player rides).
        const int from = (n - 1) * count / Carros::kCars;
        const int to = (from + 1) % count;
        const Vector3 a = wp[static_cast<std::size_t>(from)], b = wp[static_cast<std::size_t>(to)];
        const std::string name = numbered("Car", n) + "mov";
        GameObject& car = s.create(name, &group);
        car.transform().setPositionAndRotation((a + b) * 0.5f, Quaternion::LookRotation(b - a));
        car.addComponent<engine::Rigidbody>().setIsKinematic(true);
        GameObject& model = point(s, name + "Model", &car, Vector3{0, kModelHeight, 0});
        const std::string prefix = numbered("Traffic", n, 1);
        CarParts p = carModel(s, model, prefix, carLook(prefix, kPaint[i][0], kPaint[i][1]), false);
        // The body the player walks or rides into, and the front the player's car meets.
        GameObject& body = point(s, numbered("ColCar", n), &model, Vector3{});
        auto& bodyBox = boxOn(body, Vector3{1.8f, 1.05f, 4.3f}, Vector3{0, 0.22f, 0}, false);
        boxOn(point(s, "HitCarF", &model, Vector3{0, 0.05f, 2.3f}), Vector3{1.9f, 1.0f, 0.5f}, Vector3{}, true);
        // The horn trigger reaches ahead of the car, so a player in its way hears it coming.
        GameObject& hornZone = point(s, numbered("Car", n) + "Trig", &group, car.transform().position());
        boxOn(hornZone, Vector3{4, 3, 12}, Vector3{0, 1.5f, 8.5f}, true);
        hornZone.addComponent<engine::Rigidbody>().setIsKinematic(true);

        carros.carGo[i] = &car;
        carros.carT[i] = &car.transform();
        carros.trig[i] = &hornZone.transform();
        carros.carVejo[i] = p.body->getComponent<engine::Renderer>();
        // The shadow under the car stands for its sound range: it counts as seen while a camera sees
        // anything within kSoundRange of the car.
        auto* range = p.shadow->getComponent<engine::Renderer>();
        range->setLocalBounds(Vector3{}, kSoundRange / 4.3f);
        carros.somDist[i] = range;
        auto& engineSrc = source(car, kSoundRange);
        engineSrc.setClip(engineClip);
        engineSrc.setLoop(true);
        engineSrc.setPlayOnEnable(true);
        engineSrc.setVolume(0);
        engineSrc.setPitch(0.6f);
        engineSrc.setEnabled(false);
        carros.aud[i] = &engineSrc;
        GameObject& hornGo = point(s, prefix + "Horn", &model, Vector3{0, 0, 2});
        auto& hornSrc = source(hornGo, 90);
        hornSrc.setEnabled(false);
        carros.hornBz[i] = &hornSrc;
        carros.curr[i] = to;
        GameObject& ahead = point(s, prefix + "Ahead", &model, p.steerL->transform().localPosition());
        carros.roda[i] = {nullptr, &p.steerL->transform(), &p.steerR->transform(), &ahead.transform(), &p.chassis->transform()};
        carros.rodaRot[i] = {nullptr, &p.frontSpin->transform(), &p.rearL->transform(), &p.rearR->transform()};
        if (playerCar && playerCar->ai.size() > i) playerCar->ai[i] = &bodyBox;
    }
}

}  // namespace scenes::city
