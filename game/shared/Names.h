#pragma once
#include "engine/core/Tag.h"

// Tags and object names that components compare in their trigger and contact callbacks. They are
// interned once here, so a callback classifies what touched it with integer compares only.
namespace Tags {
// Surfaces.
inline const engine::Tag Chao{"Chao"};
inline const engine::Tag Concreto{"Concreto"};
inline const engine::Tag Cenario{"Cenario"};
inline const engine::Tag Madeira{"Madeira"};
inline const engine::Tag Agua{"Agua"};
// Things.
inline const engine::Tag Finish{"Finish"};
inline const engine::Tag Respawn{"Respawn"};
inline const engine::Tag Bonus{"Bonus"};
inline const engine::Tag Bot{"Bot"};
inline const engine::Tag Pipa{"Pipa"};
inline const engine::Tag EnterCar{"EnterCar"};
inline const engine::Tag Player{"Player"};
inline const engine::Tag MyLin{"MyLin"};  // the player's line segments
inline const engine::Tag Pro{"Pro"};      // the duel opponent's line
inline const engine::Tag MainCamera{"MainCamera"};
// A city bot's line tag, "B01".."B10" (an empty tag for other ids).
const engine::Tag& botLine(int id);
}  // namespace Tags

namespace Names {
inline const engine::Tag ClockUni{"ClockUni"};
inline const engine::Tag AuxInv{"AuxInv"};
inline const engine::Tag MyBike{"MyBike"};
inline const engine::Tag MyCar{"MyCar"};
inline const engine::Tag MyCarClone{"MyCarClone"};
inline const engine::Tag TrigFrente{"TrigFrente"};
inline const engine::Tag MyFullDock{"MyFullDock"};
inline const engine::Tag AreaBuy{"AreaBuy"};
inline const engine::Tag BikeEnter{"BikeEnter"};
inline const engine::Tag HitCarF{"HitCarF"};
inline const engine::Tag ColStop{"ColStop"};
inline const engine::Tag NpcTrig{"NpcTrig"};
inline const engine::Tag CloneCarEnter{"CloneCarEnter"};  // the clone car's door
inline const engine::Tag RespTrig{"RespTrig"};            // the vehicle respawn trigger
// The city area triggers "A01".."A12" (an empty tag for other numbers).
const engine::Tag& area(int n);
// Traffic car n's body "Car01mov".."Car04mov" and its collider "ColCar01".."ColCar04" (an empty tag
// for other numbers).
const engine::Tag& carMov(int n);
const engine::Tag& colCar(int n);
// Map car k's door "EnterCar01".."EnterCar06" (an empty tag for other numbers).
const engine::Tag& enterCar(int k);
}  // namespace Names
