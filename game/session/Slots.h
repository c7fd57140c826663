#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// Scene reference lists of the session components (areas, start, duel) are filled by the scene
// builder and often used from index 1 or by an index that comes from play (the area, the spawn zone,
// a bot id). Every read goes through these, so a short or partly empty list skips the write instead
// of reading past its end.
namespace slots {

template <class T>
T* at(const std::vector<T*>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : nullptr;
}

template <class T>
const T* value(const std::vector<T>& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

// Shows or hides an object the scene may not have. Showing a shown object does nothing (setActive
// returns at once when the state does not change), so callers need not check first.
inline void show(engine::GameObject* g, bool on) {
    if (g) g->setActive(on);
}

inline bool shown(const engine::GameObject* g) { return g && g->activeSelf(); }

inline void enable(engine::Component* c, bool on) {
    if (c) c->setEnabled(on);
}

}  // namespace slots
