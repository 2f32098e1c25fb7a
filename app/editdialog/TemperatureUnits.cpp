#include "app/editdialog/TemperatureUnits.h"

namespace {

constexpr qint64 kFreezingFahrenheit = 32 * kFixedPointScale; // 32 °F, × 10000
constexpr qint64 kZeroCelsiusKelvin = 2731500;                 // 273.15 K, × 10000

bool isScale(quintptr unit)
{
    return unit == ttuCelsius || unit == ttuFahrenheit || unit == ttuKelvin;
}

// Celsius × 10000 of a value in the scale; exact, except the one division of a Fahrenheit value.
qint64 toCelsiusRaw(qint64 raw, quintptr unit)
{
    switch (unit) {
    case ttuFahrenheit: return DivideHalfEven(TInt128(raw - kFreezingFahrenheit) * 5, 9);
    case ttuKelvin: return raw - kZeroCelsiusKelvin;
    default: return raw;
    }
}

qint64 fromCelsiusRaw(qint64 raw, quintptr unit)
{
    switch (unit) {
    case ttuFahrenheit: return DivideHalfEven(TInt128(raw) * 9, 5) + kFreezingFahrenheit;
    case ttuKelvin: return raw + kZeroCelsiusKelvin;
    default: return raw;
    }
}

} // namespace

std::optional<Currency> ConvertTemperature(Currency Value, quintptr FromUnit, quintptr ToUnit)
{
    if (!isScale(FromUnit) || !isScale(ToUnit))
        return std::nullopt;
    if (FromUnit == ToUnit)
        return Value;
    // Fahrenheit to Fahrenheit never comes here, so at most one rounding happens: through Celsius
    // only Fahrenheit divides, and a Fahrenheit-Kelvin pair divides on one side only.
    return Currency::fromRaw(fromCelsiusRaw(toCelsiusRaw(Value.raw(), FromUnit), ToUnit));
}
