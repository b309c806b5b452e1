#pragma once
// Number forms for text shown to the player, the same on every platform.

#include <string>

namespace platform {

// Thousands grouped with commas: 1234567 → "1,234,567", -1234 → "-1,234".
std::string formatN0(long long value);

// The general form of a float with at most 7 significant digits, trailing zeros dropped:
// 3 → "3", 2.5 → "2.5", 0.1 → "0.1", 1234567 → "1234567", 12345678 → "1.234568E+07",
// 0.0001 → "0.0001", 0.00001 → "1E-05". Scientific form is used when the decimal exponent is
// -5 or below, or 7 or above (the usual "general" number format with precision 7).
// -0 → "-0"; "NaN", "Infinity", "-Infinity".
std::string formatGeneral(float value);

} // namespace platform
