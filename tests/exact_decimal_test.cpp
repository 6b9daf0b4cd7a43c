#include "every_exercise.h"
#include "exact_decimal.h"
#include "library_decimal.h"

#include "delenie/decimal_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace delenie::exact_decimal {
namespace {

using library_decimal::FromBits;

// Enough digits for every double and for the points halfway between: a
// double has at most 309 whole digits and 1074 after the point.
constexpr std::size_t kWholeWidth = 310;
constexpr int kFractionWidth = 1075;

// Significant digits and the decimal exponent, as "1234e-7".
std::string OwnScientific(double value, int count)
{
    char digits[17];
    const int exponent = ScientificDigits(value, count, digits);
    return std::string(digits, static_cast<std::size_t>(count)) + "e" + std::to_string(exponent);
}

std::string LibraryScientificDigits(double value, int count)
{
    const std::string printed = library_decimal::Scientific(value, count - 1);
    const auto e = printed.find('e');
    std::string digits = printed.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    return digits + "e" + std::to_string(std::atoi(printed.c_str() + e + 1));
}

// Values exactly halfway between two texts of 15, 16 or 17 digits (and of
// one or two).
std::vector<double> Ties()
{
    std::vector<double> values{1.000030517578125, 1234567890123.125, 999999999999999.5, 0.5, 2.5, 35, 0.125, 0.375};
    std::mt19937_64 engine(1);
    for (const std::uint64_t lowest : {1'000'000'000'000u, 10'000'000'000'000u, 100'000'000'000'000u}) {
        std::uniform_int_distribution<std::uint64_t> whole(lowest, 10 * lowest - 1);
        for (const double half : {0.5, 0.25, 0.125})
            for (int i = 0; i < 200; ++i)
                values.push_back(static_cast<double>(whole(engine)) + half);
    }
    return values;
}

// The nearest doubles to 16-digit texts ending in 5: just off a tie, where
// rounding twice goes wrong.
std::vector<double> NearlyTies()
{
    std::vector<double> values;
    std::mt19937_64 engine(2);
    std::uniform_int_distribution<std::uint64_t> mantissa(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponent(-320, 290);
    for (int i = 0; i < 3000; ++i)
        values.push_back(library_decimal::Read(std::to_string(mantissa(engine)) + "5e" + std::to_string(exponent(engine))));
    return values;
}

std::vector<double> Subnormals()
{
    std::vector<double> values{FromBits(1), FromBits(2), FromBits(3), FromBits(0x000f'ffff'ffff'ffff),
                               std::numeric_limits<double>::min(), FromBits(0x0010'0000'0000'0001)};
    std::mt19937_64 engine(3);
    std::uniform_int_distribution<std::uint64_t> bits(1, 0x000f'ffff'ffff'ffff);
    for (int i = 0; i < 2000; ++i)
        values.push_back(FromBits(bits(engine)));
    return values;
}

std::vector<double> PowersOfTenAndNeighbours()
{
    std::vector<double> values;
    for (int n = -323; n <= 308; ++n) {
        const double power = library_decimal::Read("1e" + std::to_string(n));
        values.insert(values.end(), {std::nextafter(power, 0.0), power, std::nextafter(power, 2.0 * power)});
    }
    return values;
}

std::vector<double> Largest()
{
    const double max = std::numeric_limits<double>::max();
    return {max, std::nextafter(max, 0.0), std::ldexp(1.0, 1023), 9007199254740992.0, 9007199254740994.0};
}

std::vector<double> WholeRange()
{
    std::vector<double> values;
    std::mt19937_64 engine(4);
    std::uniform_int_distribution<std::uint64_t> bits(1, 0x7fef'ffff'ffff'ffff);
    for (int i = 0; i < 10000; ++i)
        values.push_back(FromBits(bits(engine)));
    return values;
}

// Each set is made when its turn comes: the web build's tests have 16 MB.
struct TValueSet {
    const char* name;
    std::vector<double> (*values)();
};

TEST(ExactDecimal, WritesTheDigitsTheLibraryWrites)
{
    const std::vector<TValueSet> sets{
        {"every dividend and quotient of the generator", testing::EveryDividendAndQuotient},
        {"ties at the 15th, 16th and 17th digit", Ties},
        {"near a tie at the 16th digit", NearlyTies},
        {"subnormals and the smallest normals", Subnormals},
        {"powers of ten and their neighbours", PowersOfTenAndNeighbours},
        {"the largest doubles", Largest},
        {"bit patterns over the whole range", WholeRange},
    };
    for (const auto& set : sets) {
        int mismatches = 0;
        for (const double v : set.values())
            for (const int count : {1, 2, 15, 16, 17}) {
                const std::string expected = LibraryScientificDigits(v, count);
                const std::string own = OwnScientific(v, count);
                if (own != expected && ++mismatches <= 5)
                    ADD_FAILURE() << set.name << ": " << std::hexfloat << v << ", " << count << " digits: " << own
                                  << " != " << expected;
            }
        EXPECT_EQ(mismatches, 0) << set.name;
    }
}

// Decimal texts of a fixed layout, kWholeWidth digits and kFractionWidth
// after the point (without it).
std::string FixedDigits(double value)
{
    std::string exact = library_decimal::Fixed(value, kFractionWidth);
    const auto point = exact.find('.');
    return std::string(kWholeWidth - point, '0') + exact.erase(point, 1);
}

std::string Sum(const std::string& a, const std::string& b)
{
    std::string sum(a.size(), '0');
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        const int digit = (a[i] - '0') + (b[i] - '0') + carry;
        sum[i] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    return sum;
}

std::string Half(const std::string& a)
{
    std::string half(a.size(), '0');
    int rest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int dividend = rest * 10 + (a[i] - '0');
        half[i] = static_cast<char>('0' + dividend / 2);
        rest = dividend % 2;
    }
    return half;
}

// "whole.fraction" with the zeros of the fixed layout taken off.
std::string Text(const std::string& fixed)
{
    std::string whole = fixed.substr(0, kWholeWidth);
    std::string fraction = fixed.substr(kWholeWidth);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return whole + "." + fraction;
}

// What the generator reads and writes, with the point for the library.
std::vector<std::string> QuotientAndDividendTexts()
{
    std::vector<std::string> texts;
    for (const testing::TDrawnExercise& drawn : testing::EveryExercise())
        for (std::string text : {drawn.exercise.quotientText, FormatDecimal(drawn.exercise.dividend)}) {
            std::replace(text.begin(), text.end(), ',', '.');
            texts.push_back(text);
        }
    return texts;
}

std::vector<std::string> ExactExpansions()
{
    std::vector<std::string> texts;
    std::vector<double> values = Subnormals();
    values.resize(500);
    const std::vector<double> more = WholeRange();
    values.insert(values.end(), more.begin(), more.begin() + 1000);
    for (const double v : values)
        texts.push_back(Text(FixedDigits(v)));
    return texts;
}

// The points halfway between neighbouring doubles, and beside them by a
// digit far past the 768th significant one, which every such point ends
// before.
std::vector<std::string> HalfwayAndBeside()
{
    std::vector<double> values = Subnormals();
    values.resize(200);
    const std::vector<double> more = WholeRange();
    values.insert(values.end(), more.begin(), more.begin() + 500);
    const std::vector<double> powers = PowersOfTenAndNeighbours();
    values.insert(values.end(), powers.begin(), powers.end());
    values.push_back(0.0);
    values.push_back(std::numeric_limits<double>::max()); // halfway to 2^1024: too large
    std::vector<std::string> texts;
    for (const double v : values) {
        const double max = std::numeric_limits<double>::max();
        const double step = v == max ? v - std::nextafter(v, 0.0) : std::nextafter(v, max) - v;
        const std::string halfway = Text(Sum(FixedDigits(v), Half(FixedDigits(step))));
        std::string below = halfway;
        below.back() = '4'; // every halfway point ends in 5
        texts.insert(texts.end(), {halfway, below + std::string(800, '9'), halfway + std::string(800, '0') + "1"});
    }
    return texts;
}

std::vector<std::string> LongTypedTexts()
{
    std::vector<std::string> texts{"",
                                   "0.",
                                   "0000.0000",
                                   "1" + std::string(308, '0') + ".",
                                   std::string(309, '9') + ".",
                                   "1" + std::string(309, '0') + ".",
                                   "0." + std::string(323, '0') + "2470328229206232720882",
                                   "0." + std::string(323, '0') + "2470328229206232720883",
                                   "0." + std::string(400, '0') + "1"};
    std::mt19937_64 engine(5);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<std::size_t> wholeLength(0, 30);
    std::uniform_int_distribution<std::size_t> fractionLength(0, 3000);
    for (int i = 0; i < 300; ++i) {
        std::string text(wholeLength(engine), '0');
        for (char& c : text)
            c = static_cast<char>('0' + digit(engine));
        text += '.';
        for (std::size_t n = fractionLength(engine); n > 0; --n)
            text += static_cast<char>('0' + digit(engine));
        texts.push_back(text);
    }
    return texts;
}

struct TTextSet {
    const char* name;
    std::vector<std::string> (*texts)();
};

TEST(ExactDecimal, ReadsTheDoubleTheLibraryReads)
{
    const std::vector<TTextSet> sets{
        {"the generator's quotients and dividends", QuotientAndDividendTexts},
        {"exact expansions of doubles", ExactExpansions},
        {"halfway between neighbouring doubles, and beside", HalfwayAndBeside},
        {"long typed texts", LongTypedTexts},
    };
    for (const auto& set : sets) {
        int mismatches = 0;
        for (const std::string& text : set.texts()) {
            const auto point = text.find('.');
            const std::string whole = text.substr(0, point);
            const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
            const double expected = library_decimal::Nearest(text.empty() ? "0" : text);
            const double own = NearestDouble(whole, fraction);
            if (own != expected && ++mismatches <= 5)
                ADD_FAILURE() << set.name << ": " << text.substr(0, 60) << "... (" << text.size()
                              << " characters): " << std::hexfloat << own << " != " << expected;
        }
        EXPECT_EQ(mismatches, 0) << set.name;
    }
}

} // namespace
} // namespace delenie::exact_decimal
