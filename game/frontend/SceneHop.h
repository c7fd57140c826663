#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// Loads another scene as soon as it starts. It stands in for the boot and start screens until they
// exist: the boot scene goes straight to the first city, and the start scene back to it.
class SceneHop : public engine::Behaviour {
public:
    std::string target = "DedaW01";
    void start() override;
};
