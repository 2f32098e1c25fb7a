#pragma once

// The temperature scales that list items of the temperature-unit parameter may name through
// their unit code (DESC_REC::Units), and the exact conversion of a value between two of them.

#include "model/Currency.h"

#include <QtGlobal>

#include <optional>

enum TemperatureUnit : quintptr {
    ttuNone = 0, // the item names no scale (every built-in item)
    ttuCelsius = 1,
    ttuFahrenheit = 2,
    ttuKelvin = 3,
};

// Value converted from one scale to the other, to the nearest 0.0001 (halves to even); nothing
// when either code names no scale.
std::optional<Currency> ConvertTemperature(Currency Value, quintptr FromUnit, quintptr ToUnit);
