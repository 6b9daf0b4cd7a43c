#pragma once

// The library's own conversions between doubles and decimal text, for the
// number text's tests to compare with: the C++ library's to_chars and
// from_chars, or, for the web build's libc++ 13 that has neither (nor
// bit_cast), the C library's printf and strtod, exact in musl. Either way
// the reference stays independent of the code under test.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace delenie::library_decimal {

inline std::uint64_t BitsOf(double value)
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<std::uint64_t>(value);
#else
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
#endif
}

inline double FromBits(std::uint64_t bits)
{
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<double>(bits);
#else
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
#endif
}

// A double has at most 309 whole digits; a sign and a point come on top.
inline std::size_t FixedLength(int fractionDigits)
{
    return 312 + static_cast<std::size_t>(fractionDigits);
}

#if !defined(_LIBCPP_VERSION) || defined(__cpp_lib_to_chars)
// value with fractionDigits digits after the point, correctly rounded.
inline std::string Fixed(double value, int fractionDigits)
{
    std::string buffer(FixedLength(fractionDigits), '\0');
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, fractionDigits);
    buffer.resize(static_cast<std::size_t>(end - buffer.data()));
    return buffer;
}

// "d.ddde±x" with precision digits after the point.
inline std::string Scientific(double value, int precision)
{
    char buffer[64];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision);
    return std::string(buffer, end);
}

// The nearest double to "digits.digits"; infinity beyond the largest.
inline double Nearest(const std::string& text)
{
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) // too large, or nearer to zero than to any double
        return text.find_first_of("123456789") < text.find('.') ? std::numeric_limits<double>::infinity() : 0.0;
    EXPECT_EQ(end, text.data() + text.size()) << text;
    return value;
}

// A number in any form the library reads, such as "12345e-7".
inline double Read(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
#else
inline std::string Fixed(double value, int fractionDigits)
{
    std::string buffer(FixedLength(fractionDigits), '\0');
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", fractionDigits, value);
    buffer.resize(static_cast<std::size_t>(length));
    return buffer;
}

inline std::string Scientific(double value, int precision)
{
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

inline double Nearest(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}

inline double Read(const std::string& text)
{
    return std::strtod(text.c_str(), nullptr);
}
#endif

} // namespace delenie::library_decimal
