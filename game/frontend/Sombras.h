#pragma once
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Renderer;
}

// The scene shadows switch: seven lists of scenery renderers that cast shadows while
// Grafico::shadCena is on and none while it is off, every frame while enabled and at once from its
// two buttons. An empty list, or a null entry, is skipped (the start screen has no scenery).
class Sombras : public engine::Behaviour {
public:
    std::vector<engine::Renderer*> quadFront;
    std::vector<engine::Renderer*> quadBack;
    std::vector<engine::Renderer*> quadRight;
    std::vector<engine::Renderer*> quadLeft;
    std::vector<engine::Renderer*> quadUp;
    std::vector<engine::Renderer*> postLuz;
    std::vector<engine::Renderer*> outros;

    // Buttons.
    void AtivarSombras();
    void DesativarSombras();

    void update() override;
    void describe(std::string& out) const override;

private:
    void TodosOn();
    void TodosOff();
    void SetQuadFront(bool on);
    void SetQuadBack(bool on);
    void SetQuadRight(bool on);
    void SetQuadLeft(bool on);
    void SetQuadUp(bool on);
    void SetPostLuz(bool on);
    void SetOutros(bool on);
};
