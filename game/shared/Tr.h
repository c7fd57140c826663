#pragma once

// The game's three-language texts: the text for the language `ling` (GamePlay::ling: 0 Portuguese,
// 1 English, 2 Spanish), or null for any other value, in which case the caller sets no text at all.
// One literal may serve Portuguese and Spanish where the words agree.
inline const char* tr(int ling, const char* pt, const char* en, const char* es) {
    switch (ling) {
        case 0: return pt;
        case 1: return en;
        case 2: return es;
        default: return nullptr;
    }
}
