#pragma once
#include <string>
#include <string_view>

#include "engine/core/Tag.h"

namespace engine::ui {

// A sprite is a name: the game ships no image files, the window backend draws each named sprite
// (flat shapes, simple icons). Two sprites are the same sprite when their names are; the compare is
// an integer compare (the name is interned), so "does this image show spt[0]" is cheap.
class Sprite {
public:
    Sprite() = default;  // no sprite
    // Noted in the sprite book's list of names in use (see SpriteArt.h).
    explicit Sprite(std::string_view name);
    const std::string& name() const { return name_.str(); }
    const Tag& id() const { return name_; }
    bool empty() const { return name_.empty(); }
    explicit operator bool() const { return !empty(); }
    bool operator==(const Sprite& o) const { return name_ == o.name_; }
    bool operator!=(const Sprite& o) const { return !(name_ == o.name_); }

private:
    Tag name_;
};

}  // namespace engine::ui
