#pragma once
#include <string_view>

// Loading one stored value the way its owning component needs it. The store keeps whatever a
// damaged or foreign file held; the owner knows the valid range. A value outside lo..hi falls back
// to `def`, which is written back at once (with a warning), so an index, a size, a level or a sum is
// never fed from out of range and the store again holds what the game uses. A missing key reads
// `def` and writes nothing.
int loadStoredInt(std::string_view key, int lo, int hi, int def);
float loadStoredFloat(std::string_view key, float lo, float hi, float def);
// The same for a value that must be one of a few (`count` of them at `allowed`).
int loadStoredChoice(std::string_view key, const int* allowed, int count, int def);
