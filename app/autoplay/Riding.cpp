// Riding: a trip on the bicycle now and then (the trip itself is VehicleTrip's, shared with Driving).
#include "app/autoplay/VehicleTrip.h"

namespace app::autoplay {

std::unique_ptr<Behaviour> makeRiding(Context&) { return std::make_unique<VehicleTrip>(VehicleTrip::Kind::Bike); }

}  // namespace app::autoplay
