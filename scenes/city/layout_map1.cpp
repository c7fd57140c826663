#include "scenes/city/CityParts.h"

namespace scenes::city {

// Map 1: a grid of blocks around the central avenue the player starts on. Heights are the blocks'
// middles (the surface is at 21). Kites fly north (+z) over the avenue at the start wind.
const Layout& layoutMap1() {
    static const Layout l{
        1,
        {364, kGround + 0.05f, 200},
        0,
        0,
        {
            // Avenue and sidewalks.
            {{364, kGround + 0.01f, 512}, {14, 0.02f, 1000}, "Chao"},
            // West blocks.
            {{320, kGround + 9, 180}, {30, 18, 40}, "Concreto"},
            {{320, kGround + 14, 260}, {30, 28, 50}, "Concreto"},
            {{315, kGround + 6, 340}, {24, 12, 40}, "Concreto"},
            {{300, kGround + 20, 460}, {40, 40, 60}, "Concreto"},
            // East blocks.
            {{410, kGround + 11, 170}, {34, 22, 36}, "Concreto"},
            {{412, kGround + 7, 240}, {30, 14, 44}, "Madeira"},
            {{420, kGround + 16, 330}, {40, 32, 50}, "Concreto"},
            {{430, kGround + 24, 470}, {44, 48, 70}, "Concreto"},
            // Trees along the avenue.
            {{350, kGround + 3, 150}, {3, 6, 3}, "Cenario"},
            {{378, kGround + 3, 150}, {3, 6, 3}, "Cenario"},
            {{350, kGround + 3, 230}, {3, 6, 3}, "Cenario"},
            {{378, kGround + 3, 230}, {3, 6, 3}, "Cenario"},
            // The harbour.
            {{150, kGround - 0.5f, 800}, {300, 0.2f, 200}, "Agua"},
        },
    };
    return l;
}

}  // namespace scenes::city
