// The kite fight's scene data of both city maps (see FightLayout.h), worked out from the layouts:
// for every area the places of the ten city bots on pavements, plazas and parks around its start
// location (at least four within 40 of it, the others a little further out, some 20 apart and no more
// than 30 up or down the wind from it, so several bot kites fly within attack range of a kite flown
// from there without all crossing each other's lines), where the sky downwind is open for their
// usual line lengths and angles; the duel arena of every area, in open sky and across the wind from
// that area's bots; and the duel opponent's spawn zones, each with its arena beside it.
#include <cmath>

#include "scenes/city/CityParts.h"
#include "scenes/city/FightLayout.h"

namespace scenes::city {

// Tests the point against each area's box on x and z only, so height plays no part and a kite high
// in the air counts for the ground beneath it. Sizes are full extents, hence the halving. Edges
// are inclusive and the first match in list order wins: on map 1, area 1 ends at x 341.5 and area
// 2 begins at 341.25, so x 341.4 at z 128 gives 1. The result counts from 1: (364, 200) misses
// area 1 by x, 193.25 against 170.75, then fits area 2 at k = 1 and returns 2. Entries past the
// twelfth are not looked at.
int areaAt(const Layout& l, const engine::Vector3& p) {
    for (std::size_t k = 0; k < l.areas.size() && k < 12; ++k) {
        const AreaSpot& a = l.areas[k];
        const engine::Vector3 d = p - a.center;
        if (std::abs(d.x) <= a.size.x / 2 && std::abs(d.z) <= a.size.z / 2) return static_cast<int>(k) + 1;
    }
    // Zero means the point lies in no area, which is why real areas count from 1. On both maps the
    // boxes end at 1024 on x and z, so a point at x 1025, still inside the limit trigger there,
    // ends up here, as does a lookup in an empty area list. A caller must test for zero before
    // subtracting one to get a row index.
    return 0;
}

// clang-format off
const FightLayout& fightMap1() {
    // Built once, on the first call. The blocks are matched to the members by position: bot places
    // by area, duel arenas by area, the opponent's waiting place, then the named zones. The area
    // number of a row is nowhere in the data, only in its place in the list, so a swapped or
    // dropped row would shift bots or arenas to another area without any error. The two area
    // tables must stay in step: area 1 has its first bot at (263, 87) and its arena at (365, 88),
    // 102 across and 1 along the wind.
    static const FightLayout f{
        {{
            // area 1
            {{{263, kGround, 87}, {284, kGround, 87}, {242, kGround, 87}, {302, kGround, 96}, {272, kGround, 105},
              {272, kGround, 69}, {320, kGround, 87}, {302, kGround, 75}, {221, kGround, 87}, {251, kGround, 105}}},
            // area 2
            {{{372, kGround, 199}, {354, kGround, 208}, {363, kGround, 181}, {363, kGround, 226}, {438, kGround, 199},
              {288, kGround, 199}, {459, kGround, 199}, {270, kGround, 208}, {297, kGround, 217}, {270, kGround, 187}}},
            // area 3
            {{{898, kGround, 99}, {919, kGround, 99}, {907, kGround, 81}, {907, kGround, 117}, {874, kGround, 93},
              {934, kGround, 114}, {961, kGround, 99}, {883, kGround, 114}, {928, kGround, 81}, {853, kGround, 90}}},
            // area 4
            {{{108, kGround, 389}, {129, kGround, 389}, {87, kGround, 389}, {147, kGround, 398}, {117, kGround, 407},
              {117, kGround, 371}, {165, kGround, 389}, {69, kGround, 398}, {147, kGround, 377}, {96, kGround, 371}}},
            // area 5
            {{{443, kGround, 382}, {467, kGround, 373}, {425, kGround, 391}, {461, kGround, 394}, {449, kGround, 361},
              {425, kGround, 370}, {488, kGround, 364}, {401, kGround, 400}, {470, kGround, 352}, {443, kGround, 403}}},
            // area 6
            {{{771, kGround, 408}, {789, kGround, 399}, {750, kGround, 414}, {729, kGround, 417}, {756, kGround, 393},
              {774, kGround, 384}, {810, kGround, 390}, {711, kGround, 432}, {798, kGround, 417}, {735, kGround, 396}}},
            // area 7
            {{{110, kGround, 673}, {92, kGround, 661}, {128, kGround, 682}, {74, kGround, 652}, {110, kGround, 652},
              {128, kGround, 661}, {146, kGround, 694}, {53, kGround, 640}, {95, kGround, 688}, {92, kGround, 640}}},
            // area 8
            {{{369, kGround, 685}, {354, kGround, 670}, {375, kGround, 664}, {369, kGround, 706}, {354, kGround, 649},
              {312, kGround, 652}, {309, kGround, 673}, {297, kGround, 637}, {291, kGround, 658}, {276, kGround, 643}}},
            // area 9
            {{{753, kGround, 671}, {732, kGround, 671}, {774, kGround, 671}, {762, kGround, 689}, {762, kGround, 653},
              {786, kGround, 692}, {711, kGround, 671}, {810, kGround, 671}, {741, kGround, 689}, {741, kGround, 653}}},
            // area 10
            {{{163, kGround, 901}, {181, kGround, 913}, {145, kGround, 889}, {199, kGround, 922}, {163, kGround, 922},
              {181, kGround, 889}, {217, kGround, 931}, {121, kGround, 871}, {145, kGround, 910}, {199, kGround, 901}}},
            // area 11
            {{{357, kGround, 904}, {378, kGround, 904}, {336, kGround, 904}, {396, kGround, 913}, {366, kGround, 922},
              {345, kGround, 922}, {315, kGround, 904}, {417, kGround, 907}, {324, kGround, 922}, {393, kGround, 889}}},
            // area 12
            {{{753, kGround, 809}, {774, kGround, 806}, {732, kGround, 809}, {762, kGround, 827}, {741, kGround, 827},
              {792, kGround, 797}, {759, kGround, 788}, {738, kGround, 788}, {789, kGround, 833}, {696, kGround, 809}}},
        }},
        // the duel arena of areas 1 to 12
        {{{365, kGround, 88}, {219, kGround, 200}, {770, kGround, 75}, {210, kGround, 360},
         {570, kGround, 355}, {850, kGround, 367}, {210, kGround, 698}, {444, kGround, 690},
         {610, kGround, 687}, {275, kGround, 925}, {464, kGround, 910}, {850, kGround, 865}}},
        {450, kGround, 85},  // the duel opponent waits at its first spawn zone
        {
            {"ProArea01", {450, kGround, 85}, {450, kGround, 105}},
            {"ProArea02", {300, kGround, 75}, {300, kGround, 100}},
            {"ProArea03", {925, kGround, 65}, {915, kGround, 95}},
            {"ProArea04", {140, kGround, 345}, {140, kGround, 370}},
            {"ProArea05", {420, kGround, 335}, {420, kGround, 360}},
            {"ProArea06", {720, kGround, 350}, {720, kGround, 375}},
            {"ProArea07", {45, kGround, 700}, {70, kGround, 725}},
            {"ProArea08", {364, kGround, 635}, {354, kGround, 675}},
            {"ProArea09", {755, kGround, 640}, {750, kGround, 665}},
            {"ProArea10", {250, kGround, 905}, {250, kGround, 925}},
            {"ProArea11", {430, kGround, 900}, {430, kGround, 925}},
            {"ProArea12", {940, kGround, 905}, {940, kGround, 925}},
            {"ProArea21", {274, kGround, 474}, {274, kGround, 494}},
            {"ProArea22", {480, kGround, 60}, {480, kGround, 85}},
            {"ProArea23", {790, kGround, 330}, {790, kGround, 355}},
            {"ProArea24", {373, kGround, 774}, {363, kGround, 769}},
            {"ProArea25", {100, kGround, 720}, {100, kGround, 730}},
            {"ProArea26", {391, kGround, 333}, {401, kGround, 358}},
            {"ProArea27", {233, kGround, 100}, {233, kGround, 125}},
            {"ProArea28", {600, kGround, 900}, {600, kGround, 925}},
            {"ProArea29", {80, kGround, 350}, {80, kGround, 375}},
            {"ProArea30", {760, kGround, 685}, {760, kGround, 735}},
        },
    };
    // The static outlives the call, so the reference stays good until the program shuts down, and
    // each call hands out the same tables without copying them. A zone's place in its list is not
    // the number in its name: the names jump from ProArea12 to ProArea21, so ProArea21 sits at
    // index 12 and ProArea30 at index 21. Look zones up by name or index, but do not work one out
    // from the other.
    return f;
}

// Area numbers mean other places here than on map 1, since this map has four columns by three rows
// with area 1 in the centre. The tables must therefore be paired with the layout that areaAt was
// given. The first bot place of area 1, (580, 254), gives 1 with map 2's areas, being 36 and 54
// from a centre whose half sizes are 96 and 200, but gives 2 with map 1's.
const FightLayout& fightMap2() {
    // Same order of blocks as in fightMap1, held in a separate static, so asking for one map does
    // not build the other. An arena belongs to its area by row, not by where it lies: the arena of
    // area 1 at (712, 240) is 168 from that area's centre on x, past the half width of 96, and
    // areaAt would answer 4 for it. The opponent's waiting place is written out again rather than
    // read from the zone list, so moving the spawn of ProArea01 means changing both.
    static const FightLayout f{
        {{
            // area 1
            {{{580, kGround, 254}, {601, kGround, 254}, {559, kGround, 254}, {619, kGround, 263}, {589, kGround, 272},
              {589, kGround, 236}, {637, kGround, 254}, {538, kGround, 254}, {619, kGround, 242}, {568, kGround, 272}}},
            // area 2
            {{{383, kGround, 254}, {404, kGround, 254}, {362, kGround, 254}, {422, kGround, 263}, {392, kGround, 272},
              {392, kGround, 236}, {440, kGround, 254}, {341, kGround, 254}, {422, kGround, 242}, {371, kGround, 272}}},
            // area 3
            {{{98, kGround, 249}, {119, kGround, 249}, {77, kGround, 249}, {137, kGround, 258}, {107, kGround, 267},
              {107, kGround, 231}, {59, kGround, 258}, {86, kGround, 267}, {137, kGround, 237}, {86, kGround, 231}}},
            // area 4
            {{{873, kGround, 254}, {897, kGround, 254}, {852, kGround, 254}, {882, kGround, 236}, {882, kGround, 272},
              {861, kGround, 236}, {918, kGround, 254}, {939, kGround, 254}, {906, kGround, 236}, {861, kGround, 272}}},
            // area 5
            {{{113, kGround, 577}, {137, kGround, 568}, {95, kGround, 586}, {131, kGround, 589}, {119, kGround, 556},
              {113, kGround, 598}, {158, kGround, 559}, {74, kGround, 595}, {95, kGround, 565}, {140, kGround, 547}}},
            // area 6
            {{{373, kGround, 582}, {397, kGround, 573}, {355, kGround, 591}, {391, kGround, 594}, {379, kGround, 561},
              {373, kGround, 603}, {418, kGround, 564}, {337, kGround, 600}, {355, kGround, 570}, {415, kGround, 585}}},
            // area 7
            {{{592, kGround, 615}, {574, kGround, 603}, {610, kGround, 624}, {556, kGround, 594}, {592, kGround, 594},
              {610, kGround, 603}, {538, kGround, 579}, {574, kGround, 582}, {565, kGround, 621}, {628, kGround, 615}}},
            // area 8
            {{{885, kGround, 590}, {867, kGround, 578}, {903, kGround, 599}, {849, kGround, 569}, {885, kGround, 569},
              {903, kGround, 578}, {921, kGround, 611}, {831, kGround, 554}, {870, kGround, 605}, {867, kGround, 557}}},
            // area 9
            {{{136, kGround, 814}, {115, kGround, 814}, {157, kGround, 814}, {94, kGround, 817}, {127, kGround, 832},
              {127, kGround, 796}, {178, kGround, 817}, {73, kGround, 814}, {148, kGround, 832}, {148, kGround, 796}}},
            // area 10
            {{{343, kGround, 796}, {361, kGround, 808}, {322, kGround, 784}, {379, kGround, 817}, {343, kGround, 817},
              {361, kGround, 784}, {397, kGround, 829}, {301, kGround, 766}, {325, kGround, 805}, {361, kGround, 829}}},
            // area 11
            {{{537, kGround, 804}, {558, kGround, 804}, {516, kGround, 807}, {546, kGround, 822}, {546, kGround, 786},
              {573, kGround, 819}, {597, kGround, 807}, {498, kGround, 816}, {525, kGround, 786}, {567, kGround, 786}}},
            // area 12
            {{{893, kGround, 814}, {914, kGround, 814}, {872, kGround, 814}, {932, kGround, 823}, {902, kGround, 832},
              {902, kGround, 796}, {851, kGround, 814}, {956, kGround, 817}, {881, kGround, 832}, {881, kGround, 796}}},
        }},
        // the duel arena of areas 1 to 12
        {{{712, kGround, 240}, {265, kGround, 265}, {235, kGround, 255}, {985, kGround, 245},
         {25, kGround, 645}, {525, kGround, 615}, {722, kGround, 575}, {970, kGround, 620},
         {223, kGround, 820}, {445, kGround, 840}, {644, kGround, 820}, {790, kGround, 825}}},
        {621, kGround, 216},  // the duel opponent waits at its first spawn zone
        {
            {"ProArea01", {621, kGround, 216}, {621, kGround, 241}},
            {"ProArea02", {425, kGround, 225}, {420, kGround, 250}},
            {"ProArea03", {80, kGround, 215}, {80, kGround, 240}},
            {"ProArea04", {849, kGround, 200}, {849, kGround, 225}},
            {"ProArea05", {80, kGround, 550}, {80, kGround, 575}},
            {"ProArea06", {397, kGround, 550}, {397, kGround, 575}},
            {"ProArea07", {630, kGround, 590}, {625, kGround, 610}},
            {"ProArea08", {920, kGround, 560}, {920, kGround, 585}},
            {"ProArea09", {200, kGround, 796}, {200, kGround, 821}},
            {"ProArea10", {420, kGround, 805}, {420, kGround, 830}},
            {"ProArea11", {600, kGround, 796}, {600, kGround, 821}},
            {"ProArea12", {960, kGround, 796}, {960, kGround, 821}},
            {"ProArea21", {560, kGround, 600}, {560, kGround, 610}},
            {"ProArea22", {425, kGround, 270}, {415, kGround, 280}},
            {"ProArea23", {140, kGround, 210}, {130, kGround, 230}},
            {"ProArea24", {910, kGround, 200}, {900, kGround, 230}},
            {"ProArea25", {150, kGround, 560}, {145, kGround, 580}},
            {"ProArea26", {860, kGround, 600}, {860, kGround, 625}},
            {"ProArea27", {700, kGround, 805}, {700, kGround, 830}},
            {"ProArea28", {300, kGround, 805}, {300, kGround, 830}},
            {"ProArea29", {60, kGround, 805}, {60, kGround, 830}},
            {"ProArea30", {800, kGround, 796}, {800, kGround, 821}},
        },
    };
    // Spawn and arena are stored as separate points in each zone because no fixed offset joins
    // them: ProArea01 has its arena 25 further along z, ProArea21 only 10, and ProArea02 shifts it
    // by 5 on x as well. Moving a spawn therefore does not carry its arena along; both need new
    // values. As on map 1, the list holds 22 zones with the same names in the same order, so a
    // name or an index found on one map also exists on the other, at different coordinates.
    return f;
}
// clang-format on

}  // namespace scenes::city
