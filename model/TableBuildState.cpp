/*
 * A single shared build state, created on first use and kept until exit.
 */
#include "model/TableBuildState.h"

TableBuildState &tableBuildState()
{
    static TableBuildState state;
    return state;
}
