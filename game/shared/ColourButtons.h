#pragma once
// The twelve buttons of a colour row (the tail ribbon, the line and the reel, the clothes). A button
// binds one method by name, so each colour has a handler of its own: COLOUR_BUTTONS(Class, pick)
// declares Cor01() .. Cor12() in Class, each calling the member pick(n) with its number, and
// Class::kColourButtons, the twelve in order, for the scene builder that makes the row.
#define COLOUR_BUTTONS(Class, pick)                                                                     \
    void Cor01() { pick(1); }                                                                           \
    void Cor02() { pick(2); }                                                                           \
    void Cor03() { pick(3); }                                                                           \
    void Cor04() { pick(4); }                                                                           \
    void Cor05() { pick(5); }                                                                           \
    void Cor06() { pick(6); }                                                                           \
    void Cor07() { pick(7); }                                                                           \
    void Cor08() { pick(8); }                                                                           \
    void Cor09() { pick(9); }                                                                           \
    void Cor10() { pick(10); }                                                                          \
    void Cor11() { pick(11); }                                                                          \
    void Cor12() { pick(12); }                                                                          \
    static constexpr void (Class::*kColourButtons[12])() = {                                            \
        &Class::Cor01, &Class::Cor02, &Class::Cor03, &Class::Cor04, &Class::Cor05, &Class::Cor06,       \
        &Class::Cor07, &Class::Cor08, &Class::Cor09, &Class::Cor10, &Class::Cor11, &Class::Cor12}
