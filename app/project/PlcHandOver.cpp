/*
 * Hands out one shared TPlcHandOver, created on its first call.
 */
#include "app/project/PlcHandOver.h"

TPlcHandOver &PlcHandOver()
{
    static TPlcHandOver instance;
    return instance;
}
