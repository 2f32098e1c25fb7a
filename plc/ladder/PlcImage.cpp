/*
 * Resets the whole image to zero by assigning a value-initialised PlcImage.
 */
#include "plc/ladder/PlcImage.h"

void ClearPlcImage(PlcImage &image)
{
    image = PlcImage();
}
