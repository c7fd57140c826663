/*
 * Appends the input values, rounded to two decimals, to the dump text; snprintf cuts off whatever
 * exceeds the buffer.
 */
#include "engine/character/ThirdPersonInput.h"

#include <cstdio>

namespace engine {

void ThirdPersonInput::describe(std::string& out) const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[move=%.2f,%.2f look=%.2f,%.2f%s]", move.x, move.y, look.x, look.y,
                  sprint ? " sprint" : "");
    out += buf;
}

}  // namespace engine
