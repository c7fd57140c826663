#pragma once

// Bot ids: 1..10 the city bots (line tags "B01".."B10"), 12 the duel opponent ("Pro"). The id is
// also the tangle code of Eixo::embol, where 0 means no tangle; 11 is never used.
namespace BotId {
constexpr int None = 0;
constexpr int FirstCity = 1;
constexpr int LastCity = 10;
constexpr int Duel = 12;

constexpr bool isCity(int id) { return id >= FirstCity && id <= LastCity; }
constexpr bool isBot(int id) { return isCity(id) || id == Duel; }
}  // namespace BotId
