/*
 * Passes the engine's visibility callbacks on to the obstacle, skipping a null one.
 */
#include "game/vehicles/VisibleCar.h"

#include "engine/nav/NavMeshAgent.h"

void VisibleCar::onBecameVisible() {
    if (obst) obst->setEnabled(true);
}

void VisibleCar::onBecameInvisible() {
    if (obst) obst->setEnabled(false);
}
