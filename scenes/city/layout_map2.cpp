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
        // The twelve areas: four columns by three rows, area 1 the centre district with the start.
        {
            {{544, 41, 200}, {192, 60, 400}, {512, kGround + 0.05f, 300}, 0, "Centro", {512, kGround, 275}},
            {{352, 41, 200}, {192, 60, 400}, {350, kGround + 0.05f, 200}, 0, "Feira Livre", {350, kGround, 175}},
            {{128, 41, 200}, {256, 60, 400}, {128, kGround + 0.05f, 200}, 0, "Vila dos Pescadores", {128, kGround, 175}},
            {{832, 41, 200}, {384, 60, 400}, {830, kGround + 0.05f, 200}, 0, "Morro Alto", {830, kGround, 175}},
            {{128, 41, 550}, {256, 60, 300}, {128, kGround + 0.05f, 550}, 0, "Praça do Coreto", {128, kGround, 525}},
            {{352, 41, 550}, {192, 60, 300}, {350, kGround + 0.05f, 512}, 0, "Rua da Orla", {350, kGround, 487}},
            {{544, 41, 550}, {192, 60, 300}, {512, kGround + 0.05f, 630}, 0, "Largo do Mercado", {512, kGround, 605}},
            {{832, 41, 550}, {384, 60, 300}, {830, kGround + 0.05f, 550}, 0, "Campo Grande", {830, kGround, 525}},
            {{128, 41, 862}, {256, 60, 324}, {128, kGround + 0.05f, 760}, 180, "Praia Mansa", {128, kGround, 785}},
            {{352, 41, 862}, {192, 60, 324}, {350, kGround + 0.05f, 760}, 180, "Calçadão", {350, kGround, 785}},
            {{544, 41, 862}, {192, 60, 324}, {544, kGround + 0.05f, 760}, 180, "Píer", {544, kGround, 785}},
            {{832, 41, 862}, {384, 60, 324}, {830, kGround + 0.05f, 760}, 180, "Ponta da Areia", {830, kGround, 785}},
        },
        // Zones: the crossing, a pit, the sea and its beach, far-clip zones, a money save point, the shop zone, the duel
        // opponent's pre-load and spawn zones, and the four map limits.
        {
            {"Ts01", nullptr, {512, 24, 512}, {14, 6, 14}},
            // One passage a little way down the street from every other start location.
            {"Ts02", nullptr, {350, 24, 230}, {14, 6, 12}},
            {"Ts03", nullptr, {128, 24, 230}, {14, 6, 12}},
            {"Ts04", nullptr, {830, 24, 230}, {14, 6, 12}},
            {"Ts05", nullptr, {128, 24, 580}, {14, 6, 12}},
            {"Ts06", nullptr, {350, 24, 542}, {14, 6, 12}},
            {"Ts07", nullptr, {512, 24, 660}, {14, 6, 12}},
            {"Ts08", nullptr, {830, 24, 580}, {14, 6, 12}},
            {"Ts09", nullptr, {128, 24, 730}, {14, 6, 12}},
            {"Ts10", nullptr, {350, 24, 730}, {14, 6, 12}},
            {"Ts11", nullptr, {544, 24, 730}, {14, 6, 12}},
            {"Ts12", nullptr, {830, 24, 730}, {14, 6, 12}},
            {"Hazard01", "Finish", {830, 21.5, 420}, {20, 1, 20}},
            {"Sea", "Agua", {512, 21.5, 900}, {1000, 1, 200}},
            {"Beach", "Chao", {512, 21.5, 790}, {1000, 1, 20}},
            {"Fcp1024", nullptr, {512, 30, 880}, {1000, 20, 240}},
            {"Fcp800", nullptr, {512, 30, 420}, {200, 20, 200}},
            {"SavePoint01", "Pipa", {512, 22.5, 340}, {3, 3, 3}},
            {"AreaBuy", nullptr, {540, 22.5, 300}, {6, 3, 6}},  // the shop zone, east of the start
            {"ProLoad", nullptr, {600, 24, 250}, {40, 8, 40}},
            {"ProArea01", nullptr, {600, 24, 250}, {16, 8, 16}},
            {"LmtTrig01", nullptr, {-2, 40, 512}, {4, 60, 1100}},
            {"LmtTrig02", nullptr, {1026, 40, 512}, {4, 60, 1100}},
            {"LmtTrig03", nullptr, {512, 40, -2}, {1100, 60, 4}},
            {"LmtTrig04", nullptr, {512, 40, 1026}, {1100, 60, 4}},
        },
    };
    return l;
}

}  // namespace scenes::city
