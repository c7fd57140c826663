#pragma once

namespace scenes {

// Defines the picture of every sprite the scenes and the game's components use, in one table
// (engine::ui::SpriteBook); idempotent.
void defineSprites();

}  // namespace scenes
