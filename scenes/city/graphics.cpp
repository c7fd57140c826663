// The graphics settings page of the pause menu and the scenery shadow switch. The page fills the last
// pause page (shown without the backdrop, so the player sees the city change behind it); its two
// components join the other settings pages on "SettingsPages" and are switched by Menu with them.
// The scenery blocks that throw shadows are split into the switch's seven lists by where they stand.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiEvent.h"
#include "game/frontend/Grafico.h"
#include "game/frontend/Sombras.h"
#include "game/session/Menu.h"
#include "game/shared/Names.h"
#include "scenes/city/CityParts.h"
#include "scenes/pages/GraphicsPage.h"

namespace scenes::city {

namespace {

// Menu's free slots (0, 1 and 5 hold the other pages, 6 the tutorial overlay, 4 stays on with the
// options bar, which shows nothing of these two).
constexpr std::size_t kGraphicsSlot = 2;
constexpr std::size_t kShadowsSlot = 3;

enum List { Front, Back, Right, Left, Up, PostLights, Others };

// Blocks whose top stands this far above the street throw their shadows over whole blocks.
constexpr float kTallAbove = 30;
// Flatter than this is ground, road or water: nothing to cast.
constexpr float kFlat = 1;

using Lists = std::array<std::vector<engine::Renderer*>, 7>;

Lists splitScenery(engine::Scene& s) {
    Lists lists;
    GameObject* blocks = s.findByName("Blocks");
    if (!blocks) return lists;
    struct Caster {
        engine::Renderer* r;
        Vector3 pos, size;
        bool tree;
    };
    std::vector<Caster> casters;
    Vector3 mid{};
    for (engine::Transform* t : blocks->transform().children()) {
        GameObject& g = t->gameObject();
        auto* r = g.getComponent<engine::Renderer>();
        const Vector3 size = t->lossyScale();
        if (!r || size.y < kFlat) continue;
        casters.push_back({r, t->position(), size, g.tag() == Tags::Cenario});
        mid = mid + t->position();
    }
    if (casters.empty()) return lists;
    mid = mid / static_cast<float>(casters.size());
    for (const Caster& c : casters) {
        List l;
        if (c.tree) {
            l = Others;
        } else if (c.pos.y + c.size.y * 0.5f > kGround + kTallAbove) {
            l = Up;
        } else {
            const float dx = c.pos.x - mid.x, dz = c.pos.z - mid.z;
            if (std::fabs(dz) >= std::fabs(dx))
                l = dz >= 0 ? Front : Back;
            else
                l = dx >= 0 ? Right : Left;
        }
        lists[l].push_back(c.r);
    }
    return lists;
}

// Every button of the page clicks like the other settings pages.
}  // namespace

void buildGraphics(City& c) {
    if (!c.menu || !c.menu->telaS[6]) return;
    engine::Scene& s = c.scene;
    Menu& menu = *c.menu;
    GameObject* host = s.findByName("SettingsPages");
    if (!host) host = &s.create("SettingsPages");
    GameObject& page = *menu.telaS[6];

    const Lists lists = splitScenery(s);
    const pages::GraphicsPage gp = pages::buildGraphicsPage(s, *host, page, &lists);
    Grafico& g = *gp.grafico;
    menu.mono[kGraphicsSlot] = &g;
    menu.mono[kShadowsSlot] = gp.sombras;

    if (GameObject* sun = s.findByName("Sun")) g.sol = sun->getComponent<engine::Light>();

    // The image effects of the two cameras the player looks through: the main camera and the kite
    // lens. Their ambient occlusion starts off; the page switches both kinds by its settings.
    std::size_t k = 0;
    for (const char* name : {"MainCamera", "KiteRig"}) {
        GameObject* cam = s.findByName(name);
        if (!cam) continue;
        auto& ao = cam->addComponent<engine::AmbientOcclusion>();
        ao.setEnabled(false);
        g.mobssao[k] = &ao;
        std::vector<engine::PostEffect*> effects;
        cam->getComponents(effects);
        for (engine::PostEffect* e : effects)
            if (e->kind() == "MobilePost") g.mobpos[k] = e;
        ++k;
    }

    bindClicks(page, menu);
    // Leaving the page puts its scroll back at the top.
    if (GameObject* back = s.findByName("BackButton6"))
        if (auto* b = back->getComponent<engine::ui::Button>()) UI_BIND(b->onClick, &g, Grafico, SaiGrafico);
}

}  // namespace scenes::city
