#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class RectTransform;
class UiModule;

// A screen-space overlay. A root canvas (no canvas above it) spans the whole screen: its rectangle
// is screen / scaleFactor canvas units, centred, and its own anchors, size and position fields are
// ignored. The scaler matches the reference resolution by height by default, so at 1920 x 1080 one
// canvas unit is 1.5 pixels and the game's coordinates keep their meaning at any window size.
// Root canvases draw and take pointers in order of sortOrder (higher on top), then creation order.
// A canvas nested under another is just a group of its root canvas (its sortOrder is not used).
class Canvas : public Component {
public:
    std::string className() const override { return "Canvas"; }

    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int s);

    Vector2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vector2 r);
    // 0 matches width, 1 matches height (the default); in between blends the two logarithmically.
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m);
    // Shrinks to fit instead: the smaller of the width and height ratios, so the whole reference
    // rectangle is on screen at any aspect (a screen laid out edge to edge at 16:9).
    bool fitsReference() const { return fit_; }
    void setFitsReference(bool f) { fit_ = f; }
    // Pixels per canvas unit, from the current engine::Screen size.
    float scaleFactor() const;
    // The canvas size in canvas units (1280 x 720 at the reference aspect).
    Vector2 size() const;

    bool isRootCanvas() const;
    RectTransform& rectTransform() const { return *rt_; }

    // Made by instantiateOverlay for a template shown without a parent; removed once it is empty.
    bool isOverlayWrapper() const { return overlayWrapper_; }
    void setOverlayWrapper(bool w) { overlayWrapper_ = w; }

protected:
    void onAttach() override;
    void onDetach() override;

private:
    int sortOrder_ = 0;
    Vector2 reference_{1280, 720};
    float match_ = 1;
    bool fit_ = false;
    RectTransform* rt_ = nullptr;
    UiModule* module_ = nullptr;
    bool overlayWrapper_ = false;
};

}  // namespace engine::ui
