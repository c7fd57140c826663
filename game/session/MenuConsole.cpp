// Menu's side of the developer console: the hidden target that reveals the console button, the
// button that opens the console, and the watch that closes it once a command acknowledged.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/InputField.h"
#include "game/session/DevTest.h"
#include "game/session/Menu.h"

void Menu::ConsoleOn() {
    ++consolHit;
    if (consolHit > 4 && barBtn[1] && !barBtn[1]->activeSelf()) barBtn[1]->setActive(true);
}

void Menu::DevOn() {
    engine::Time::setTimeScale(1);
    pause = false;
    if (hub)
        if (auto* dev = hub->getComponent<DevTest>()) dev->setEnabled(true);
    if (devMod) devMod->setActive(true);
}

void Menu::DevOff() {
    if (consol) consol->setText("");
    if (devMod) devMod->setActive(false);
    if (hub)
        if (auto* dev = hub->getComponent<DevTest>()) dev->setEnabled(false);
}

// Only an acknowledgement closes the console. Commands themselves, the level reset included, are the
// console component's: a command left in the field (as on a device, where the editor-only ones are
// not acknowledged) must not run again every frame.
void Menu::consoleWatch() {
    if (consol && consol->text() == "Ok!") DevOff();
}
