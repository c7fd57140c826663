#pragma once
// The seam of the autoplay: a behaviour is one thing a player does (get through the menus, walk,
// fly and fight, ...), in a file of its own. It adds its decisions to the turn, each at its place in
// the order below; every few frames the driver asks the decisions in that order and the first that
// takes the turn ends it. A turn nobody takes lets go of the controls.
//
// To add a behaviour: write app/autoplay/<Name>.cpp with a class deriving from Behaviour and a
// make<Name>() factory, declare the factory at the end of this file, give its decisions places in
// `order` below, add the factory at the end of the driver's list (app/Autoplay.cpp) and the file to
// kitecity_app in CMakeLists.txt. Shared state and helpers (the dice, the hands, the sight of the
// scene) are in Context.h.
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace app::autoplay {

class Context;

// One decision: true when it took the turn, so none after it is asked.
struct Step {
    int place;  // from `order`
    std::function<bool(Context&)> decide;
};
using Turn = std::vector<Step>;

// The places of the decisions in a turn, top to bottom. Decisions for one mode check the mode
// themselves (Context::onFoot(), ...). Leave gaps: a new behaviour's decisions go between.
namespace order {
enum : int {
    // Any scene.
    FrontScreens = 100,  // FrontScreens: through the boot and start screens
    LeaveForStart = 110, // FrontScreens: now and then through the pause menu to the start screen
    SkyStep = 115,       // Skies: pause, the graphics page, step the sky, back out (before the resume)
    PauseMenu = 120,     // Menus: resume the pause menu when the pause is over
    Tutorial = 130,      // Menus: close the tutorial overlay (never takes the turn)
    Chooser = 140,       // Menus: browse the start-location chooser, then go
    ControlsOff = 150,   // Menus: intro, cinematic, respawn: hands off
    DuelChallenge = 160, // Duels: accept a challenge on the screen
    PlannedPause = 170,  // Menus: pause now and then
    Travel = 180,        // Menus: fast travel now and then, sooner with nobody to fight
    // On foot.
    OnFoot = 200,        // Walking: finish looking around, else let go
    Jump = 205,          // Jumping: jump now and then (never takes the turn)
    LookAround = 210,    // Walking: a look with the look stick
    Gates = 212,         // Gates: walk up the gated street into a gate's entrance (map 1)
    MapScreen = 215,     // MapScreen: open the map for a few seconds, close it with its button
    VehicleWalk = 218,   // Riding, Driving: end a trip back on foot; walk up to the vehicle and get on
    DuelWalk = 220,      // Duels: walk up to a flyer for a challenge
    Errands = 230,       // Menus: save, the dressing room
    AdChest = 235,       // AdChest: walk up to the ad chest nearby and take its cash
    CarSwap = 236,       // ParkedCars: walk up to a parked car's door, which swaps the car's look
    RespawnPad = 237,    // ParkedCars: step on the area's respawn pad and use it
    PickUps = 240,       // Walking: walk to the nearest pick-up
    Coins = 245,         // Coins: walk to the nearest coin
    Pedestrians = 250,   // Pedestrians: walk along the pedestrians' route for a while
    TrafficWalk = 252,   // TrafficWalk: walk down a traffic road against the cars for a while
    GoFly = 290,         // Walking: open the inventory (always takes the turn)
    // The kite mode with the inventory open.
    Inventory = 300,     // Flying: let go
    DuelOutOfInventory = 310,  // Duels: close the inventory to walk to a duel
    VehicleOutOfInventory = 320,  // Riding, Driving: close the inventory for a trip
    ChooseKite = 390,    // Flying: try a kite now and then, then launch (always takes the turn)
    // A kite in the air.
    Relaunch = 400,      // Flying: no kite up: back to the inventory after a moment
    Tangle = 410,        // Tangles: tap the tug-of-war
    Catch = 420,         // Tangles: reel in a loose kite hanging on the line
    DuelReelIn = 430,    // Duels: bring the kite home before a duel
    VehicleReelIn = 440, // Riding, Driving: bring the kite home for a trip
    Fight = 490,         // Flying: choose a target, let out or reel in, dive, pull (always takes the turn)
    // On the bicycle or in the car.
    Ride = 500,          // Riding, Driving: steer toward the trip's goal, the extras, get off at its end
};
}  // namespace order

class Behaviour {
public:
    virtual ~Behaviour() = default;
    // Adds this behaviour's decisions to the turn.
    virtual void steps(Turn& turn) = 0;
    // A scene loaded: forget what belonged to the last one and draw this one's plans.
    virtual void onScene(Context&) {}
    // After each frame's tick: count what this behaviour sees happen, into the summary.
    virtual void observe(Context&) {}
    // KITECITY_AUTOPLAY_TRACE: appends " key=value" pairs to the periodic state line.
    virtual void trace(std::FILE*) const {}
};

// The behaviours, one file each (app/autoplay/<Name>.cpp).
std::unique_ptr<Behaviour> makeFrontScreens(Context&);
std::unique_ptr<Behaviour> makeMenus(Context&);
std::unique_ptr<Behaviour> makeWalking(Context&);
std::unique_ptr<Behaviour> makeFlying(Context&);
std::unique_ptr<Behaviour> makeTangles(Context&);
std::unique_ptr<Behaviour> makeDuels(Context&);
std::unique_ptr<Behaviour> makeSummary(Context&);
std::unique_ptr<Behaviour> makeRiding(Context&);
std::unique_ptr<Behaviour> makeDriving(Context&);
std::unique_ptr<Behaviour> makeAccounts(Context&);
std::unique_ptr<Behaviour> makeAdChest(Context&);
std::unique_ptr<Behaviour> makeMapScreen(Context&);
std::unique_ptr<Behaviour> makeJumping(Context&);
std::unique_ptr<Behaviour> makePedestrians(Context&);
std::unique_ptr<Behaviour> makeTrafficWalk(Context&);
std::unique_ptr<Behaviour> makeParkedCars(Context&);
std::unique_ptr<Behaviour> makeGates(Context&);
std::unique_ptr<Behaviour> makeSkies(Context&);
std::unique_ptr<Behaviour> makeCoins(Context&);

}  // namespace app::autoplay
