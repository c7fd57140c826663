/*
 * Expands one list of class and static pairs into two functions: resetBoard() writes a zero value
 * to each static, and registerBoardNames() hands its address to the engine under a Class::member
 * name. The list takes a macro as its argument, and each function defines that macro just before
 * the walk and removes it right after. State that the list does not cover, the look gain and the
 * bots' blackboards, is handled by separate lines.
 */
#include "game/shared/Board.h"

#include "engine/core/NamedValues.h"
#include "game/bots/BotBlackboard.h"
#include "game/frontend/AdsInitializer.h"
#include "game/frontend/GamePlay.h"
#include "game/frontend/Grafico.h"
#include "game/frontend/UiDesbic.h"
#include "game/frontend/UiVirtJoyLook.h"
#include "game/kite/CamPipa.h"
#include "game/kite/Eixo.h"
#include "game/kite/MovPlayer.h"
#include "game/kite/Pipa.h"
#include "game/kite/Rabi.h"
#include "game/kite/Roupa.h"
#include "game/session/Compra.h"
#include "game/session/Invent.h"
#include "game/session/Menu.h"
#include "game/session/ProAi.h"
#include "game/session/Save.h"
#include "game/session/X1arena.h"
#include "game/vehicles/Bike.h"
#include "game/vehicles/Car.h"
#include "game/world/Carros.h"
#include "game/world/ExCol.h"
#include "game/world/Piso.h"

// One list of every board static; both the reset and the name registration walk it, so a static
// added here is reset and scriptable at once.
#define KITE_BOARD(X)        \
    X(MovPlayer, movAct)     \
    X(MovPlayer, hitTip)     \
    X(MovPlayer, colEx)      \
    X(MovPlayer, fadeMove)   \
    X(MovPlayer, airTime)    \
    X(MovPlayer, ragDoll)    \
    X(MovPlayer, zoomX)      \
    X(Roupa, vejo)           \
    X(Eixo, ativo)           \
    X(Eixo, vai)             \
    X(Eixo, vem)             \
    X(Eixo, puxa)            \
    X(Eixo, desb)            \
    X(Eixo, anda)            \
    X(Eixo, susp)            \
    X(Eixo, fadeDesbic)      \
    X(Eixo, lastAct)         \
    X(Eixo, dist)            \
    X(Eixo, distInt)         \
    X(Eixo, embol)           \
    X(Eixo, escape)          \
    X(Pipa, deda)            \
    X(Pipa, hit)             \
    X(Pipa, x1)              \
    X(Pipa, titan)           \
    X(Rabi, onOff)           \
    X(Rabi, peixe)           \
    X(Rabi, sess)            \
    X(CamPipa, ang)          \
    X(CamPipa, foco)         \
    X(Menu, stageMap)        \
    X(Menu, pause)           \
    X(Menu, clockS)          \
    X(Menu, clockM)          \
    X(Menu, randVar)         \
    X(Menu, rand45g)         \
    X(Menu, rand90g)         \
    X(Menu, rand180g)        \
    X(Menu, rand360g)        \
    X(Menu, movOff)          \
    X(Menu, dif)             \
    X(Menu, barOpt)          \
    X(Menu, vento)           \
    X(Menu, tuto)            \
    X(Menu, bau)             \
    X(Menu, din)             \
    X(Menu, bonus)           \
    X(Menu, xpShow)          \
    X(Menu, xpT)             \
    X(Save, playerArea)      \
    X(Save, arena)           \
    X(Save, caiu)            \
    X(Save, naAgua)          \
    X(Save, naAreia)         \
    X(Save, x1Load)          \
    X(Invent, open)          \
    X(Invent, hp)            \
    X(Invent, hpSave)        \
    X(Invent, hitCrash)      \
    X(Invent, areaBuy)       \
    X(Invent, rabiOpt)       \
    X(Compra, open)          \
    X(X1arena, x1win)        \
    X(X1arena, final)        \
    X(ProAi, x1)             \
    X(Bike, acel)            \
    X(Bike, goAcel)          \
    X(Bike, goBack)          \
    X(Bike, goRight)         \
    X(Bike, goLeft)          \
    X(Bike, goPeRight)       \
    X(Bike, goPeLeft)        \
    X(Bike, goGrau)          \
    X(Bike, chaoCheck)       \
    X(Car, stockNitro)       \
    X(Car, colCarOut)        \
    X(Car, acel)             \
    X(Car, goAcel)           \
    X(Car, goBack)           \
    X(Car, goRight)          \
    X(Car, goLeft)           \
    X(Car, nitro)            \
    X(Car, atropelou)        \
    X(Piso, map)             \
    X(Piso, botX1)           \
    X(ExCol, marPos)         \
    X(ExCol, trCar)          \
    X(ExCol, proArea)        \
    X(Carros, horn)          \
    X(GamePlay, ling)        \
    X(GamePlay, hud)         \
    X(Grafico, somb)         \
    X(Grafico, shadCena)     \
    X(Grafico, efe)          \
    X(UiVirtJoyLook, camMove) \
    X(UiVirtJoyLook, fadeMode) \
    X(UiVirtJoyLook, viewEye)  \
    X(UiDesbic, pressed)     \
    X(AdsInitializer, adsOn)

// Resets shared statics only; objects that mirror them follow on their next update. With Pipa::x1
// at 0 X1arena clears its score through noDuel(), and with Menu::tuto at 0 Tuto hides its overlay
// and rewinds its timer.
void resetBoard() {
// Empty braces give the zero of whatever type the member has, such as 0 or false, so X(Menu,
// pause) becomes an assignment of {} to Menu::pause. A static that must start at another value has
// to be set after the walk, as sensi is.
#define KITE_RESET(Class, member) Class::member = {};
    KITE_BOARD(KITE_RESET)
#undef KITE_RESET
    // The look gain starts above zero, so it cannot be in the zero-reset list.
    UiVirtJoyLook::sensi = UiVirtJoyLook::kSensiStart;
    // BotBlackboard is not in the list, so it needs this reset of its own, just as its names need
    // a separate call in registerBoardNames().
    BotBlackboard::resetAll();
}

void registerBoardNames() {
// The preprocessor turns both arguments into text and joins the pieces, so X(Pipa, x1) is
// registered as Pipa::x1, and renaming a static also changes the name it is found by. add()
// receives the address rather than the value, so it has to accept a pointer to the type of each
// listed member.
#define KITE_NAME(Class, member) engine::NamedValues::add(#Class "::" #member, &Class::member);
    KITE_BOARD(KITE_NAME)
#undef KITE_NAME
    bots::registerBlackboardNames();
}
