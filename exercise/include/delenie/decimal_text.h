#pragma once

#include <string>
#include <string_view>

namespace delenie {

// The text of a number as the pupil sees it: at most 15 significant digits,
// the decimal comma, no trailing zeros, no exponent. The rounding to 15 digits
// is done on the double's exact binary value, a tie rounding away from zero;
// it is what turns a floating-point product such as 3 * 3.7 back into "11,1".
// Values the exercises never produce still get a defined text: a leading '-'
// for negatives, an exponent ("1,5E-5", "1E15") below 0.0001 and from 10^15,
// and "NAN", "INF" or "-INF". The regional settings are never consulted.
std::string FormatDecimal(double value);

// The double nearest to the decimal value of a number text such as "12,57"
// (digits, an optional comma, digits). The regional settings are never
// consulted. A text that is not of that form gives 0.
double ParseDecimal(std::string_view text);

} // namespace delenie
