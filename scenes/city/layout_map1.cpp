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
        // The twelve areas: three columns by four rows, area 2 holding the avenue's start.
        {
            {{170.75, 41, 128}, {341.5, 60, 256}, {170, kGround + 0.05f, 128}, 0, "Praça da Matriz", {170, kGround, 103}},
            {{512, 41, 128}, {341.5, 60, 256}, {364, kGround + 0.05f, 200}, 0, "Avenida Central", {364, kGround, 175}},
            {{853.25, 41, 128}, {341.5, 60, 256}, {853, kGround + 0.05f, 128}, 0, "Morro do Farol", {853, kGround, 103}},
            {{170.75, 41, 384}, {341.5, 60, 256}, {170, kGround + 0.05f, 384}, 0, "Vila Operária", {170, kGround, 359}},
            {{512, 41, 384}, {341.5, 60, 256}, {364, kGround + 0.05f, 420}, 0, "Largo da Feira", {364, kGround, 395}},
            {{853.25, 41, 384}, {341.5, 60, 256}, {853, kGround + 0.05f, 384}, 0, "Campo do Sol", {853, kGround, 359}},
            {{170.75, 41, 640}, {341.5, 60, 256}, {170, kGround + 0.05f, 600}, 0, "Cais Velho", {170, kGround, 575}},
            {{512, 41, 640}, {341.5, 60, 256}, {364, kGround + 0.05f, 640}, 0, "Rua das Pipas", {364, kGround, 615}},
            {{853.25, 41, 640}, {341.5, 60, 256}, {853, kGround + 0.05f, 640}, 0, "Alto da Serra", {853, kGround, 615}},
            {{170.75, 41, 896}, {341.5, 60, 256}, {170, kGround + 0.05f, 960}, 180, "Praia do Porto", {170, kGround, 985}},
            {{512, 41, 896}, {341.5, 60, 256}, {364, kGround + 0.05f, 896}, 180, "Mirante Norte", {364, kGround, 921}},
            {{853.25, 41, 896}, {341.5, 60, 256}, {853, kGround + 0.05f, 896}, 180, "Parque das Águas", {853, kGround, 921}},
        },
        // Zones: an underpass, a pit, the harbour water and beach, far-clip zones, money save points, the shop zone, the duel
        // opponent's pre-load and spawn zones, and the four map limits.
        {
            {"Ts01", nullptr, {364, 24, 330}, {14, 6, 12}},
            // One passage a little way down the street from every other start location.
            {"Ts02", nullptr, {364, 24, 230}, {14, 6, 12}},
            {"Ts03", nullptr, {853, 24, 158}, {14, 6, 12}},
            {"Ts04", nullptr, {170, 24, 414}, {14, 6, 12}},
            {"Ts05", nullptr, {364, 24, 450}, {14, 6, 12}},
            {"Ts06", nullptr, {853, 24, 414}, {14, 6, 12}},
            {"Ts07", nullptr, {170, 24, 630}, {14, 6, 12}},
            {"Ts08", nullptr, {364, 24, 670}, {14, 6, 12}},
            {"Ts09", nullptr, {853, 24, 670}, {14, 6, 12}},
            {"Ts10", nullptr, {170, 24, 930}, {14, 6, 12}},
            {"Ts11", nullptr, {364, 24, 866}, {14, 6, 12}},
            {"Ts12", nullptr, {853, 24, 866}, {14, 6, 12}},
            {"Hazard01", "Finish", {853, 21.5, 300}, {20, 1, 20}},
            {"Harbour", "Agua", {150, 21.5, 800}, {300, 1, 200}},
            {"Beach", "Chao", {150, 21.5, 690}, {300, 1, 20}},
            {"Fcp1024", nullptr, {150, 30, 800}, {300, 20, 200}},
            {"Fcp600", nullptr, {364, 30, 600}, {120, 20, 200}},
            {"SavePoint01", "Pipa", {364, 22.5, 260}, {3, 3, 3}},
            {"AreaBuy", nullptr, {342, 22.5, 215}, {6, 3, 6}},  // the shop zone, on the west sidewalk
            {"SavePoint02", "Pipa", {853, 22.5, 420}, {3, 3, 3}},
            {"ProLoad", nullptr, {420, 24, 120}, {40, 8, 40}},
            {"ProArea01", nullptr, {420, 24, 120}, {16, 8, 16}},
            {"LmtTrig01", nullptr, {-2, 40, 512}, {4, 60, 1100}},
            {"LmtTrig02", nullptr, {1026, 40, 512}, {4, 60, 1100}},
            {"LmtTrig03", nullptr, {512, 40, -2}, {1100, 60, 4}},
            {"LmtTrig04", nullptr, {512, 40, 1026}, {1100, 60, 4}},
        },
    };
    return l;
}

}  // namespace scenes::city
