/*
 * Instantiates a UI template, wraps it in a new canvas if none is found for its root, then
 * positions it.
 */
#include "engine/ui/Overlay.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* instantiateOverlay(const Template& tpl, Vector2 anchoredPosition, int sortOrder) {
    GameObject* g = instantiate(tpl);
    if (!g) return nullptr;
    if (!g->getComponentInParent<Canvas>()) {
        Runtime& rt = Runtime::current();
        GameObject& wrapper = rt.scene().create(tpl.name() + " Overlay");
        Canvas& c = wrapper.addComponent<Canvas>();
        c.setSortOrder(sortOrder);
        c.setOverlayWrapper(true);
        g->transform().setParent(&wrapper.transform(), false);
        rt.flushAwake();
    }
    // Tested after the reparenting, because being a root canvas depends on the ancestors; such a
    // root takes its place from the screen.
    if (auto* r = g->getComponent<RectTransform>(); r && !r->drivenByCanvas()) r->setAnchoredPosition(anchoredPosition);
    return g;
}

}  // namespace engine::ui
