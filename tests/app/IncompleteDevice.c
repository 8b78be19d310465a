/*
 * Exports only the board-initialising entry point, which zeroes the status and returns 0, so
 * loading it shows a partial library is refused.
 */
#include "stdint.h"

int32_t VELKORA_InitBoard(int32_t* boardStatus)
{
    *boardStatus = 0;
    return 0;
}
