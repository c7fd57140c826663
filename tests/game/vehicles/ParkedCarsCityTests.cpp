// The parked cars in both real maps: the start area shows its map cars at its parking bays; walking
// up to a map car's door gives the player's car its look and place and leaves the old look on the
// clone car, whose door swaps them back; the respawn pad's use button returns the car to its spawn
// with a clear windshield.
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/kite/MovPlayer.h"
#include "game/session/Save.h"
#include "game/shared/PlayerMode.h"
#include "game/vehicles/Car.h"
#include "game/vehicles/Respveic.h"

using namespace engine;

namespace {

std::string texture(TestWorld& w, const char* name) {
    GameObject* g = w.scene().findByName(name);
    auto* r = g ? g->getComponent<Renderer>() : nullptr;
    return r && r->material() ? r->material()->mainTexture() : std::string();
}

bool shown(TestWorld& w, const std::string& name) {
    GameObject* g = w.scene().findByName(name);
    return g && g->activeInHierarchy();
}

// The player's feet put at an object's place on the street.
void standAt(GameObject& av, const Vector3& p) { av.transform().setPosition({p.x, 21.05f, p.z}); }

}  // namespace

TEST(ParkedCarsCity, ADoorSwapsTheLookAndThePadReturnsTheCar) {
    struct Map {
        const char* scene;
        int area;
        const char* shownCars;  // which map cars the start area shows
    };
    for (const Map m : {Map{"DedaW01", 2, "100111"}, Map{"DedaStage02", 1, "111111"}}) {
        SCOPED_TRACE(m.scene);
        TestWorld w;
        ASSERT_TRUE(w.loadScene(m.scene));
        w.seconds(1);
        ASSERT_EQ(Save::playerArea, m.area);
        Respveic* rv = w.scene().findComponent<Respveic>();
        GameObject* av = w.scene().findByName("Player");
        GameObject* myCar = w.scene().findByName("MyCar");
        ASSERT_TRUE(rv && av && myCar);
        for (int k = 1; k <= 6; ++k) {
            const std::string name = std::string("MapCar0") + std::to_string(k);
            EXPECT_EQ(shown(w, name), m.shownCars[k - 1] == '1') << name;
            if (m.shownCars[k - 1] == '1')
                EXPECT_LT(Vector3::Distance(w.scene().findByName(name)->transform().position(),
                                            rv->area[static_cast<std::size_t>(m.area)][static_cast<std::size_t>(k)]->position()),
                          0.01f);
        }
        EXPECT_EQ(Vector3::Distance(myCar->transform().position(), rv->spawCar), 0);

        // Up to map car 1's door.
        const std::string mine = texture(w, "CarBody");
        const std::string theirs = texture(w, "MapCar01Body");
        ASSERT_NE(mine, theirs);
        const Vector3 spot = w.scene().findByName("MapCar01")->transform().position();
        standAt(*av, w.scene().findByName("EnterCar01")->transform().position());
        w.seconds(1);
        EXPECT_EQ(texture(w, "CarBody"), theirs);
        EXPECT_EQ(texture(w, "CarPlateF"), texture(w, "MapCar01PlateF"));
        EXPECT_LT(Vector3::Distance(myCar->transform().position(), spot), 0.3f);
        EXPECT_FALSE(shown(w, "MapCar01"));
        EXPECT_TRUE(shown(w, "CarClone"));
        EXPECT_EQ(texture(w, "CarCloneBody"), mine);
        EXPECT_TRUE(shown(w, "CarEnterButton")) << "the player stands at the car's door";
        EXPECT_EQ(rv->swaps(), 1);

        // Over to the clone's door: the looks go back.
        standAt(*av, w.scene().findByName("CloneCarEnter")->transform().position());
        w.seconds(1);
        EXPECT_EQ(texture(w, "CarBody"), mine);
        EXPECT_EQ(texture(w, "CarCloneBody"), theirs);
        EXPECT_EQ(rv->swaps(), 2);

        // A cracked windshield, then the area's respawn pad and its use button.
        GameObject* windshield = w.scene().findByName("CarWindshield");
        const MaterialRef glass = windshield->getComponent<Renderer>()->material();
        windshield->getComponent<Renderer>()->setMaterial(myCar->getComponent<Car>()->texVidro);
        myCar->transform().setPosition(myCar->transform().position() + Vector3{0, 0, 40});
        standAt(*av, w.scene().findByName(std::string("RespawnPad0") + std::to_string(m.area))->transform().position());
        w.seconds(0.5f);
        ASSERT_TRUE(shown(w, "RespawnUse"));
        w.press("RespawnUse");
        w.seconds(0.2f);
        EXPECT_EQ(rv->respawns(), 1);
        EXPECT_LT(Vector3::Distance(myCar->transform().position(), rv->spawCar), 0.3f);
        EXPECT_EQ(windshield->getComponent<Renderer>()->material(), glass);
        w.seconds(0.5f);
        EXPECT_EQ(w.scene().findByName("RespTrig")->transform().position(), rv->spawClone);
        EXPECT_EQ(MovPlayer::movAct, PlayerMode::OnFoot);
    }
}
