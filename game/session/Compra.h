#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Tag.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "game/shared/ColourButtons.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class SkinnedMeshRenderer;
namespace ui {
class Button;
class Image;
class RawImage;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

// The component behind the tabs of the kite inventory screen: it switches the screen's pages (kite
// editor, extra kites, titan kite, tail, line, reel), picks the titan kite's texture, the line and
// reel colours and the reel texture, and, while the screen is open inside a shop zone, sells line
// strength: each purchase adds 1 % to the bought strength for a price that climbs with it.
class Compra : public engine::Behaviour {
public:
    static inline bool open = false;  // the shop is live

    // The price ladder: the price of the next +1 % for a bought strength, or 0 above the top of the
    // ladder, where nothing more is sold.
    static float ladderPrice(int hpSave);
    static constexpr int kTopOfLadder = 340;

    // Scene references (index roles are the contract with the scene; any may be left null).
    std::vector<engine::GameObject*> packLj;         // pages: 0 editor, 1 extra kites, 2 titan, 3 tail, 4 line, 5 reel
    std::vector<engine::ui::RectTransform*> setEsc;  // 0 the tab marker, 1..7 the tab places
    std::vector<engine::GameObject*> botao;          // 0 shown outside the shop, 1 inside
    std::vector<engine::GameObject*> buyPack;        // 4 the purchase panel
    engine::ui::Button* btnCompra = nullptr;         // the buy button
    std::vector<engine::ui::Text*> info;             // 0 notice, 1 upgrade label, 2 price
    std::vector<engine::ui::RectTransform*> rectInfo;  // 0 the notice's rectangle
    engine::ui::Text* hpLinha = nullptr;             // the bought line strength
    engine::Animator* pipAnim = nullptr;             // the kite preview's animator
    engine::SkinnedMeshRenderer* pipaOri = nullptr;  // the plain kite model of the preview
    engine::GameObject* editor = nullptr;            // the kite editor panel
    engine::GameObject* fnd = nullptr;               // backdrop of the tail, line and reel pages
    engine::MaterialRef myTitan;                     // the titan kite's material
    std::vector<engine::ui::RawImage*> titanRaw;     // 1..8 titan texture choices
    std::vector<engine::Color> cores;                // 1..12 line and reel colours
    engine::ui::Image* linImg = nullptr;             // the line colour preview
    engine::MaterialRef myLin;                       // the player's line material
    std::vector<engine::ui::RawImage*> carrRaw;      // 0 the reel preview, 1..8 the reel choices
    engine::MaterialRef myCarr;                      // the reel material
    std::vector<engine::Tag> texCarr;                // 0..8 reel texture per choice (0: before any choice)
    std::vector<engine::Tag> texRawCarr;             // 0..8 reel preview picture per choice
    engine::AudioSource* aud = nullptr;              // purchase sounds
    std::vector<engine::AudioClipRef> som;           // 0 refused, 1 bought

    // Buttons.
    void Aba();
    void PipaEdit();
    void RaiaEdit();
    void PipasEx();
    void Titan();
    void RabiInv();
    void LinEdit();
    void CarrEdit();
    void SoltarFechar();
    void Comprando();
    void Titan01();
    void Titan02();
    void Titan03();
    void Titan04();
    void Titan05();
    void Titan06();
    void Titan07();
    void Titan08();
    COLOUR_BUTTONS(Compra, pickColour);
    void LinhaBotaCor();
    void CarrBotaCor();
    void Carr01();
    void Carr02();
    void Carr03();
    void Carr04();
    void Carr05();
    void Carr06();
    void Carr07();
    void Carr08();
    void MontaCarr();

    void awake() override;
    void fixedUpdate() override;

    // Read-only views for the dump and tests.
    float price() const { return custoLin; }
    bool purchaseRunning() const { return emCompra == 1; }
    int chosenColour() const { return cor; }
    int chosenReel() const { return escolha; }
    int loadedReel() const { return carrTex; }

private:
    void pickColour(int n) { cor = n; }
    engine::Sequence Ini();
    engine::Sequence CompraLoad(float cost);
    engine::Sequence CorNaLinha();
    engine::Sequence CorNaCarr();
    engine::Sequence MontandoCarr();
    void LinUp();
    // One tab: the page it shows, the tab place its marker jumps to; hideAll false keeps pages 4, 5.
    void tab(int page, int place, bool hideAll = true);
    void titanTexture(int n);
    void playClip(std::size_t k);
    void showPrice();

    float custoLin = 0;
    int emCompra = 0;
    int cor = 0;
    int escolha = 0;
    int carrTex = 0;
    // What the labels show, so they are formatted only when the value changes.
    int hpShown_ = -1;
    float priceShown_ = -1;
};
