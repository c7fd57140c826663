#include "game/shared/Board.h"

void resetBoard() {}

void registerBoardNames() {}
