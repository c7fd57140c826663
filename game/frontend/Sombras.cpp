/*
 * Sets shadow casting on seven renderer lists from one shared flag, `Grafico::shadCena`. `update`
 * reads the flag and passes through all the lists, so a change made elsewhere arrives at the next
 * update. The buttons write the flag and then run the same pass themselves.
 */
#include "game/frontend/Sombras.h"

#include "engine/render/Renderer.h"
#include "game/frontend/Grafico.h"

namespace {

void cast(const std::vector<engine::Renderer*>& list, bool on) {
    for (engine::Renderer* r : list)
        if (r) r->setShadowCasting(on);
}

}  // namespace

// Any value other than 0 counts as on.
void Sombras::update() {
    if (Grafico::shadCena != 0)
        TodosOn();
    else
        TodosOff();
}

// The flag must change along with the renderers: with the old value left in place, the next update
// would undo the button.
void Sombras::AtivarSombras() {
    Grafico::shadCena = 1;
    TodosOn();
}

void Sombras::DesativarSombras() {
    Grafico::shadCena = 0;
    TodosOff();
}

void Sombras::TodosOn() {
    SetQuadFront(true);
    SetQuadBack(true);
    SetQuadRight(true);
    SetQuadLeft(true);
    SetQuadUp(true);
    SetPostLuz(true);
    SetOutros(true);
}

void Sombras::TodosOff() {
    SetQuadFront(false);
    SetQuadBack(false);
    SetQuadRight(false);
    SetQuadLeft(false);
    SetQuadUp(false);
    SetPostLuz(false);
    SetOutros(false);
}

void Sombras::SetQuadFront(bool on) { cast(quadFront, on); }
void Sombras::SetQuadBack(bool on) { cast(quadBack, on); }
void Sombras::SetQuadRight(bool on) { cast(quadRight, on); }
void Sombras::SetQuadLeft(bool on) { cast(quadLeft, on); }
void Sombras::SetQuadUp(bool on) { cast(quadUp, on); }
void Sombras::SetPostLuz(bool on) { cast(postLuz, on); }
void Sombras::SetOutros(bool on) { cast(outros, on); }

// The count is of list entries, so null ones are included.
void Sombras::describe(std::string& out) const {
    const std::size_t n = quadFront.size() + quadBack.size() + quadRight.size() + quadLeft.size() + quadUp.size() +
                          postLuz.size() + outros.size();
    out += "[shadCena=" + std::to_string(Grafico::shadCena) + " renderers=" + std::to_string(n) + "]";
}
