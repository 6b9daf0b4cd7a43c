#pragma once

#include <string_view>

// Exact conversions between doubles and decimal digits, for a C++ library
// without the floating-point to_chars and from_chars: slower than those,
// but as exact, and without the C library's printf and strtod.
namespace delenie::exact_decimal {

// Writes the first count significant digits (1 to 17) of a finite positive
// value, correctly rounded with a half to even (as to_chars does in the
// scientific format), to digits and returns the decimal exponent: the value
// is about d.ddd * 10^exponent.
int ScientificDigits(double value, int count, char* digits);

// The double nearest to the decimal number whole,fraction (both made of
// digits alone, either may be empty), a half to even; infinity beyond the
// largest double. Any number of digits is read exactly.
double NearestDouble(std::string_view whole, std::string_view fraction);

} // namespace delenie::exact_decimal
