/*
 * Resets the image by assigning a default-constructed one over it.
 */
#include "plc/PlcImage.h"

void ClearPlcImage(PlcImage &image)
{
    image = PlcImage();
}
