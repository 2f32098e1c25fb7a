#include "model/TableBuildState.h"

TTableBuildState &TableBuildState()
{
    static TTableBuildState state;
    return state;
}
