#include "exact_decimal.h"

#include "big_natural.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>

namespace delenie::exact_decimal {
namespace {

// A finite non-negative double as mantissa * 2^exponent.
struct TBinary {
    std::uint64_t mantissa;
    int exponent;
};

TBinary Split(double value)
{
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0)
        return {fraction, -1074};
    return {fraction | (std::uint64_t{1} << 52), biased - 1075};
}

// a / b rounded to the nearest whole number, a half to even. The quotient
// must be below 2^63.
std::uint64_t RoundedQuotient(TBigNatural a, const TBigNatural& b)
{
    // Long division, one bit of the quotient a step, with b lined up under
    // a's top bit; a is doubled at each step rather than the divisor halved.
    const int shift = std::max(a.BitLength() - b.BitLength(), 0);
    TBigNatural divisor = b;
    divisor.MultiplyByPowerOfTwo(shift);
    std::uint64_t quotient = 0;
    for (int step = 0; step <= shift; ++step) {
        if (step > 0)
            a.MultiplyAdd(2, 0);
        quotient <<= 1;
        if (Compare(a, divisor) >= 0) {
            a.Subtract(divisor);
            quotient |= 1;
        }
    }
    // a is the remainder times 2^shift now, as divisor is b times 2^shift.
    a.MultiplyAdd(2, 0);
    const int againstHalf = Compare(a, divisor);
    if (againstHalf > 0 || (againstHalf == 0 && (quotient & 1) != 0))
        ++quotient;
    return quotient;
}

// v * 10^tenExponent, rounded to the nearest whole number, a half to even.
std::uint64_t RoundedTimesPowerOfTen(const TBinary& v, int tenExponent)
{
    TBigNatural numerator(v.mantissa);
    TBigNatural denominator(1);
    if (v.exponent >= 0)
        numerator.MultiplyByPowerOfTwo(v.exponent);
    else
        denominator.MultiplyByPowerOfTwo(-v.exponent);
    if (tenExponent >= 0)
        numerator.MultiplyByPowerOfTen(tenExponent);
    else
        denominator.MultiplyByPowerOfTen(-tenExponent);
    return RoundedQuotient(numerator, denominator);
}

constexpr std::uint64_t PowerOfTen(int exponent)
{
    std::uint64_t power = 1;
    for (; exponent > 0; --exponent)
        power *= 10;
    return power;
}

} // namespace

int ScientificDigits(double value, int count, char* digits)
{
    assert(count >= 1 && count <= 17);
    const TBinary v = Split(value);
    const std::uint64_t lowest = PowerOfTen(count - 1);
    // floor(log2 value) * log10(2) is the decimal exponent or one off.
    const int twoLog = static_cast<int>(std::bit_width(v.mantissa)) - 1 + v.exponent;
    int exponent = (twoLog * 78913) >> 18;
    std::uint64_t scaled = 0;
    for (;;) {
        scaled = RoundedTimesPowerOfTen(v, count - 1 - exponent);
        if (scaled >= lowest * 10)
            ++exponent; // also where the rounding carried into one more digit
        else if (scaled < lowest)
            --exponent;
        else
            break;
    }
    for (int i = count - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    return exponent;
}

double NearestDouble(std::string_view whole, std::string_view fraction)
{
    const std::size_t length = whole.size() + fraction.size();
    const auto digitAt = [&](std::size_t i) { return i < whole.size() ? whole[i] : fraction[i - whole.size()]; };
    std::size_t first = 0;
    while (first < length && digitAt(first) == '0')
        ++first;
    if (first == length)
        return 0.0;

    // The value is 0.d1d2d3... * 10^pointPosition, d1 not zero.
    const long long pointPosition = static_cast<long long>(whole.size()) - static_cast<long long>(first);
    if (pointPosition > 309) // at least 10^309
        return std::numeric_limits<double>::infinity();
    if (pointPosition < -323) // below 10^-324, less than half the smallest double
        return 0.0;

    // A point halfway between two doubles has at most 768 significant
    // digits, so the first 800 decide, with a 1 after them standing for any
    // later digit that is not zero.
    constexpr std::size_t kDecidingDigits = 800;
    const std::size_t kept = std::min(length - first, kDecidingDigits);
    TBigNatural numerator;
    int tenExponent = static_cast<int>(pointPosition);
    for (std::size_t i = first; i < first + kept; ++i, --tenExponent)
        numerator.MultiplyAdd(10, static_cast<std::uint32_t>(digitAt(i) - '0'));
    for (std::size_t i = first + kept; i < length; ++i) {
        if (digitAt(i) != '0') {
            numerator.MultiplyAdd(10, 1);
            --tenExponent;
            break;
        }
    }

    TBigNatural denominator(1);
    if (tenExponent >= 0)
        numerator.MultiplyByPowerOfTen(tenExponent);
    else
        denominator.MultiplyByPowerOfTen(-tenExponent);

    // floor(log2 value): the bit lengths give it or one more.
    const auto atLeastPowerOfTwo = [&](int twoExponent) {
        TBigNatural n = numerator;
        TBigNatural d = denominator;
        if (twoExponent >= 0)
            d.MultiplyByPowerOfTwo(twoExponent);
        else
            n.MultiplyByPowerOfTwo(-twoExponent);
        return Compare(n, d) >= 0;
    };
    int twoLog = numerator.BitLength() - denominator.BitLength();
    if (!atLeastPowerOfTwo(twoLog))
        --twoLog;

    // 53 bits of mantissa, fewer for the subnormal doubles below 2^-1022.
    const int twoExponent = std::max(twoLog - 52, -1074);
    if (twoExponent >= 0)
        denominator.MultiplyByPowerOfTwo(twoExponent);
    else
        numerator.MultiplyByPowerOfTwo(-twoExponent);
    const std::uint64_t mantissa = RoundedQuotient(numerator, denominator);

    // Adding the mantissa to the exponent field also carries a mantissa
    // rounded up to 2^53, or a subnormal one to 2^52, into the exponent.
    const std::uint64_t bits = (static_cast<std::uint64_t>(twoExponent + 1074) << 52) + mantissa;
    if (bits >= 0x7ff0'0000'0000'0000)
        return std::numeric_limits<double>::infinity();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace delenie::exact_decimal
