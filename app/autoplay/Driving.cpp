// Driving: a trip in the car now and then, with nitro (the trip itself is VehicleTrip's, shared with
// Riding).
#include "app/autoplay/VehicleTrip.h"

namespace app::autoplay {

std::unique_ptr<Behaviour> makeDriving(Context&) { return std::make_unique<VehicleTrip>(VehicleTrip::Kind::Car); }

}  // namespace app::autoplay
