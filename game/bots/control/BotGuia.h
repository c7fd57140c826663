#pragma once
#include <string>

#include "engine/core/Behaviour.h"

// The aim guide (B01guia .. B10guia, Proguia): a trigger that the bot's control keeps at its kite.
// Entering one of the eight aim sectors "0_G" .. "315_G" sets the bot's aim roll tgtDir, toward which
// an attack rolls the kite. Other volumes change nothing.
class BotGuia : public engine::Behaviour {
public:
    explicit BotGuia(int botId);
    std::string className() const override { return name_; }
    int botId() const { return id_; }

    void onTriggerEnter(engine::Collider& other) override;

private:
    int id_;
    std::string name_;
};
