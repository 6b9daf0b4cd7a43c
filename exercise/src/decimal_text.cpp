#include "delenie/decimal_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// LLVM's libc++ before version 17 (13 is what Emscripten builds the web page
// with) lacks the floating-point to_chars and from_chars, and says so by not
// defining __cpp_lib_to_chars; libstdc++ has them whether it defines the
// macro or not (MinGW's does not). Without them our own exact conversion
// does the same work: the C library's printf and strtod would bring their
// whole formatting core and long double arithmetic into the web page's
// module, compiled by the browser on the first exercise.
#if defined(_LIBCPP_VERSION) && !defined(__cpp_lib_to_chars)
#define DELENIE_FLOAT_CHARCONV 0
#include "exact_decimal.h"
#else
#define DELENIE_FLOAT_CHARCONV 1
#endif

namespace delenie {
namespace {

constexpr int kSignificantDigits = 15;

// Below this, and from 10^15 on, a value is written with an exponent.
constexpr double kPlainFrom = 1e-4;

// A finite positive value v written as m / 2^k with m odd.
struct TBinaryValue {
    std::uint64_t oddMantissa;
    int twoExponent; // k; negative or zero for whole numbers
};

std::uint64_t BitsOf(double value)
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<std::uint64_t>(value);
#else
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
#endif
}

TBinaryValue Decompose(double value)
{
    const auto bits = BitsOf(value);
    const auto fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = biased == 0 ? fraction : (fraction | (std::uint64_t{1} << 52));
    int k = biased == 0 ? 1074 : 1075 - biased;
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    k -= zeros;
    return {mantissa, k};
}

// m * 5^n, or 0 when that does not fit in 64 bits.
std::uint64_t TimesPowerOfFive(std::uint64_t m, int n)
{
    for (int i = 0; i < n; ++i) {
        if (m > std::numeric_limits<std::uint64_t>::max() / 5)
            return 0;
        m *= 5;
    }
    return m;
}

// Is value, written m / 2^k, exactly the decimal D * 10^-p? With D odd (it
// ends in the digit 5) that needs k == p and m * 5^p == D (or, for p < 0,
// m == D * 5^-p).
bool IsExactly(const TBinaryValue& v, std::uint64_t oddDecimal, int p)
{
    if (v.twoExponent != p)
        return false;
    return p >= 0 ? TimesPowerOfFive(v.oddMantissa, p) == oddDecimal
                  : TimesPowerOfFive(oddDecimal, -p) == v.oddMantissa;
}

// The value's 15 significant digits and its decimal exponent: the value is
// 0.d1d2...d15 * 10^(pointPosition).
struct TRoundedDigits {
    std::array<char, kSignificantDigits> digits;
    int pointPosition;
};

// Writes the first count significant digits of value, correctly rounded
// with a half to even, to digits and returns the decimal exponent.
int PrintScientific(double value, int count, char* digits)
{
#if DELENIE_FLOAT_CHARCONV
    std::array<char, 32> printed{};
    const auto [end, ec] = std::to_chars(printed.data(), printed.data() + printed.size(), value,
                                         std::chars_format::scientific, count - 1);
    int n = 0;
    const char* p = printed.data();
    // Whatever stands between the first digit and the others is the point.
    for (; p != end && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && n < count)
            digits[n++] = *p;
    }
    int exponent = 0;
    if (p != end && ++p != end && *p == '+')
        ++p;
    std::from_chars(p, end, exponent);
    return exponent;
#else
    return exact_decimal::ScientificDigits(value, count, digits);
#endif
}

TRoundedDigits RoundToSignificant(double value)
{
    // Sixteen correctly rounded digits decide the fifteenth, except when the
    // sixteenth is a 5: then the value is either an exact tie, rounded away
    // from zero here, or close to one, and a direct rounding to fifteen digits
    // (which is exact there) decides.
    std::array<char, kSignificantDigits + 1> sixteen{};
    const int exponent = PrintScientific(value, kSignificantDigits + 1, sixteen.data());

    TRoundedDigits result{};
    std::copy_n(sixteen.begin(), kSignificantDigits, result.digits.begin());
    result.pointPosition = exponent + 1;
    bool roundUp = sixteen.back() > '5';

    if (sixteen.back() == '5') {
        std::uint64_t decimal = 0;
        for (const char c : sixteen)
            decimal = decimal * 10 + static_cast<std::uint64_t>(c - '0');
        if (IsExactly(Decompose(value), decimal, kSignificantDigits - exponent)) {
            roundUp = true;
        } else {
            result.pointPosition = PrintScientific(value, kSignificantDigits, result.digits.data()) + 1;
            roundUp = false;
        }
    }

    if (roundUp) {
        int i = kSignificantDigits - 1;
        while (i >= 0 && result.digits[i] == '9')
            result.digits[i--] = '0';
        if (i >= 0) {
            ++result.digits[i];
        } else {
            result.digits.front() = '1';
            ++result.pointPosition;
        }
    }
    return result;
}

int SignificantLength(const TRoundedDigits& r)
{
    int length = kSignificantDigits;
    while (length > 1 && r.digits[length - 1] == '0')
        --length;
    return length;
}

void AppendPlain(std::string& out, const TRoundedDigits& r)
{
    const int length = SignificantLength(r);
    if (r.pointPosition <= 0) {
        out += '0';
        out += ',';
        out.append(static_cast<std::size_t>(-r.pointPosition), '0');
        out.append(r.digits.data(), static_cast<std::size_t>(length));
        return;
    }
    const int whole = r.pointPosition; // at most 15 in the plain range
    for (int i = 0; i < whole; ++i)
        out += i < length ? r.digits[i] : '0';
    if (length > whole) {
        out += ',';
        out.append(r.digits.data() + whole, static_cast<std::size_t>(length - whole));
    }
}

void AppendWithExponent(std::string& out, const TRoundedDigits& r)
{
    const int length = SignificantLength(r);
    out += r.digits.front();
    if (length > 1) {
        out += ',';
        out.append(r.digits.data() + 1, static_cast<std::size_t>(length - 1));
    }
    out += 'E';
    out += std::to_string(r.pointPosition - 1);
}

} // namespace

std::string FormatDecimal(double value)
{
    if (std::isnan(value))
        return "NAN";
    std::string out;
    if (std::signbit(value) && value != 0.0) {
        out += '-';
        value = -value;
    }
    if (std::isinf(value))
        return out + "INF";
    if (value == 0.0)
        return "0";

    const TRoundedDigits rounded = RoundToSignificant(value);
    // The upper bound is tested on the rounded value: 999999999999999.9
    // rounds to 10^15 and is then written with an exponent.
    if (value >= kPlainFrom && rounded.pointPosition <= kSignificantDigits)
        AppendPlain(out, rounded);
    else
        AppendWithExponent(out, rounded);
    return out;
}

double ParseDecimal(std::string_view text)
{
    // Digits, an optional comma, digits.
    const std::size_t comma = std::min(text.find(','), text.size());
    const std::string_view whole = text.substr(0, comma);
    const std::string_view fraction = text.substr(std::min(comma + 1, text.size()));
    const auto allDigits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!allDigits(whole) || !allDigits(fraction))
        return 0.0;
#if DELENIE_FLOAT_CHARCONV
    // Copied with a point for from_chars, which rounds correctly and ignores
    // the locale, and refuses what is out of range.
    std::string buffer(whole);
    if (comma < text.size()) {
        buffer += '.';
        buffer += fraction;
    }
    double value = 0.0;
    const auto [end, ec] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                           std::chars_format::fixed);
    if (ec != std::errc{} || end != buffer.data() + buffer.size())
        return 0.0;
    return value;
#else
    // Beyond the largest double, as from_chars refuses it.
    const double value = exact_decimal::NearestDouble(whole, fraction);
    return std::isinf(value) ? 0.0 : value;
#endif
}

} // namespace delenie
