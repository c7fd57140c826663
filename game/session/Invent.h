#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Tag.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {
class AudioSource;
class Component;
class GameObject;
class Light;
class NavMeshObstacle;
class Transform;
namespace ui {
class Button;
class RawImage;
class RectTransform;
}  // namespace ui
}  // namespace engine

// On the player character: the kite inventory (eight kite slots, the tail option, launch and close),
// the player's line strength, pickups by touch (landed and caught kites, the kite coming home,
// bonuses), the zone reactions of the player's trigger volume (vehicle enter buttons, respawn pads,
// shop zones, pedestrian zones) and the 6.8 s hit-and-respawn sequence started by traffic hits,
// vehicle crashes, hazards and long falls.
class Invent : public engine::Behaviour {
public:
    static inline bool open = false;     // kite inventory open
    static inline int hp = 0;            // the player's line strength, percent
    static inline int hpSave = 0;        // bought line strength, percent
    static inline int hitCrash = 0;      // 1 a vehicle crash threw the player off
    static inline int areaBuy = 0;       // 1 inside a shop zone, on foot
    static inline bool rabiOpt = false;  // the equipped kite shows its tail

    // Scene references (index roles are the contract with the scene).
    engine::GameObject* invPack = nullptr;           // the inventory panel
    std::vector<engine::ui::RawImage*> slotRaw;      // 1..8 the kite slot pictures
    engine::MaterialRef myMat;                       // the player's kite material
    std::vector<engine::ui::RectTransform*> rawT;    // 0 the pulsing slot highlight
    engine::Light* luzPip = nullptr;                 // lights the kite preview
    std::vector<engine::Tag> lista;                  // kite keys whose tail is optional
    std::vector<engine::GameObject*> pipRaia;        // 0 ordinary kite group, 1 standard, 2 raia
    std::vector<engine::GameObject*> clone;          // 0 own landed clone, 1..10 landed, 21..30 caught
    std::vector<engine::GameObject*> hide;           // 0 hidden when kite mode ends here
    std::vector<engine::AudioSource*> aud;           // 0 pickup source, 1 hit source
    std::vector<engine::AudioClipRef> som;           // 0 bonus, 1 pickup, 2 hit
    std::vector<engine::GameObject*> btnGo;          // 1 respawn pad button, 2 shop zone marker
    engine::ui::Button* useBt = nullptr;             // the use button of a respawn pad
    std::vector<engine::GameObject*> btnVeic;        // 0 bicycle enter button, 1 car enter button
    engine::NavMeshObstacle* obst = nullptr;         // on the player, inside pedestrian zones
    std::vector<engine::Transform*> teleP;           // 0 the player's root
    std::vector<engine::Transform*> atrop;           // 0 hit anchor, 1..4 traffic cars, 10 crashes
    std::vector<engine::Transform*> areaResp;        // 0..12 area respawn points, 20 follows the player
    // 0 enabled: a flag-started hit is audible; 1 and 3 switched off when the screen closes;
    // 2 the tutorial overlay.
    std::vector<engine::Component*> mono;

    // Buttons.
    void InvReady();
    void FechaInv();
    void Slot01();
    void Slot02();
    void Slot03();
    void Slot04();
    void Slot05();
    void Slot06();
    void Slot07();
    void Slot08();
    void FechaMonoTuto();

    void awake() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    // Read-only views for the scene dump and tests.
    int selectedSlot() const { return slotChange; }
    const engine::Tag& kiteKey() const { return nome; }
    bool hitRunning() const { return posHitFrame == 1; }
    bool tutorialOffered() const { return tutoVez == 1; }
    int trafficHits() const { return trafficHits_; }  // hit-and-respawn sequences a traffic car started

private:
    engine::Sequence Ini();
    engine::Sequence PosHit();
    engine::Sequence TrocaAng();
    engine::Sequence FechaTuto();
    void SomHit();
    void PegouPipa();
    void BkBotaoOff();
    void slot(int n);
    void startHit();
    void tailOption();
    void setTail(bool on);
    void oneShot(std::size_t clip);
    void moveAnchorTo(std::size_t point);
    void closeScreen();
    void zoneButtons();

    float rawFx = 0;
    int slotChange = 1;
    engine::Tag nome;
    int tutoVez = 0;
    int posHitFrame = 0;
    int trafficHits_ = 0;
    engine::Vector3 normalScale_{1, 1, 1};  // the player's scale on foot, as the scene made it
    // Standing in the bicycle's mount trigger / a car door trigger / a respawn pad.
    bool near_[3] = {false, false, false};
};
