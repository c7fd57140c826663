#include "scenes/city/CityParts.h"

namespace scenes::city {

// Map 2: the waterfront district, a looser layout with lower buildings and a beach promenade.
const Layout& layoutMap2() {
    static const Layout l{
        2,
        {512, kGround + 0.05f, 300},
        0,
        0,
        {
            {{512, kGround + 0.01f, 512}, {1000, 0.02f, 14}, "Chao"},
            {{470, kGround + 8, 340}, {30, 16, 30}, "Concreto"},
            {{560, kGround + 10, 345}, {36, 20, 36}, "Concreto"},
            {{450, kGround + 5, 430}, {24, 10, 24}, "Madeira"},
            {{590, kGround + 15, 450}, {40, 30, 40}, "Concreto"},
            {{500, kGround + 3, 260}, {3, 6, 3}, "Cenario"},
            {{530, kGround + 3, 260}, {3, 6, 3}, "Cenario"},
            {{512, kGround - 0.5f, 900}, {1000, 0.2f, 200}, "Agua"},
        },
    };
    return l;
}

}  // namespace scenes::city
