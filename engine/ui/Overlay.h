#pragma once
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

// Builds a UI template with no parent so that it shows: its root goes under a fresh root canvas
// (an overlay of its own, at sortOrder) at the given anchored position, and that canvas is removed
// by the UI module once the instance is gone. A template whose root already is (or sits under) a
// canvas is built as is, and only its anchored position is set. Returns the instance root.
// A plain instantiate() of a UI template does not add a canvas: use this for UI pop-ups.
GameObject* instantiateOverlay(const Template& tpl, Vector2 anchoredPosition, int sortOrder = 0);

}  // namespace engine::ui
