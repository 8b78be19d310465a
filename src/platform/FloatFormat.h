#pragma once
// Kinds of number formatting the program offers (general, exponent, fixed, thousands, currency).
#include <cstdint>

enum TFloatFormat : std::uint8_t { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };
