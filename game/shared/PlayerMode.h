#pragma once

// The player mode held in MovPlayer::movAct: which cameras, HUD canvases, controls and kite
// components are live. Plain ints because the mode is a board static that scripts read by name.
namespace PlayerMode {
constexpr int OnFoot = 0;
constexpr int Kite = 1;
constexpr int Bike = 2;
constexpr int Car = 3;
constexpr int RespawnWait = 10;   // the end of the hit-and-respawn sequence
constexpr int CityOverview = 11;  // the intro and the start-location chooser

constexpr bool riding(int m) { return m == Bike || m == Car; }
}  // namespace PlayerMode

// The controls-off flag held in Menu::movOff.
namespace ControlsOff {
constexpr int On = 0;         // the player has control
constexpr int Cinematic = 1;  // controls off behind the cinematic bars (or the hit overlay)
constexpr int Riding = 2;     // in a vehicle
}  // namespace ControlsOff

// The kite state held in Pipa::deda.
namespace KiteState {
constexpr int Lost = -1;
constexpr int Docked = 0;
constexpr int Flying = 1;
}  // namespace KiteState
