#include "delenie/decimal_text.h"

#include "every_exercise.h"
#include "library_decimal.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <vector>

namespace delenie {
namespace {

struct TFormatCase {
    double value;
    const char* text;
};

// Writes a value of the plain range from its exact decimal expansion, rounded
// by hand to 15 significant digits with ties away from zero. Slow and obvious.
std::string ReferenceFormat(double value)
{
    // Every double from 1e-4 to 1e15 has at most 66 binary fraction digits,
    // so 80 decimal ones print it exactly.
    const std::string exact = library_decimal::Fixed(value, 80);
    const auto point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1);
    int wholeLength = static_cast<int>(point);
    const auto first = digits.find_first_not_of('0');
    const int cut = static_cast<int>(first) + 15;
    const bool up = digits[static_cast<std::size_t>(cut)] >= '5';
    digits.resize(static_cast<std::size_t>(cut));
    if (up) {
        int i = cut - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++wholeLength;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    std::string whole = digits.substr(0, static_cast<std::size_t>(wholeLength));
    std::string fraction = digits.substr(static_cast<std::size_t>(wholeLength));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? whole : whole + "," + fraction;
}

TEST(FormatDecimal, WritesTheValuesOfTheExercises)
{
    const std::vector<TFormatCase> cases{
        {0.0, "0"},          {7.0, "7"},          {100.0, "100"},      {3.1, "3,1"},
        {12.5, "12,5"},      {239.85, "239,85"},  {1.1, "1,1"},        {3 * 3.7, "11,1"},
        {7 * 15.99, "111,93"}, {15 * 15.99, "239,85"}, {3 * 12.57, "37,71"}, {0.5, "0,5"},
        {0.0001, "0,0001"},  {123456789012345.0, "123456789012345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.value), c.text) << "value " << c.value;
}

TEST(FormatDecimal, RoundsExactTiesAwayFromZero)
{
    // Each value is exactly representable and exactly halfway between two
    // 15-digit texts; rounding half to even would give the lower one.
    const std::vector<TFormatCase> cases{
        {1.000030517578125, "1,00003051757813"},
        {1234567890123.125, "1234567890123,13"},
        {0.500000000000012, "0,500000000000012"}, // not a tie: stays as it is
        {-1.000030517578125, "-1,00003051757813"},
        {999999999999999.5, "1E15"}, // the tie carries into a 16th digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.value), c.text);
}

TEST(FormatDecimal, AgreesWithTheExactExpansion)
{
    std::vector<double> values = testing::EveryDividendAndQuotient();
    std::mt19937_64 engine(20261220);
    // Doubles spread over the whole plain range, by their bit patterns.
    const auto low = library_decimal::BitsOf(1e-4);
    const auto high = library_decimal::BitsOf(9.99999999999999e14);
    std::uniform_int_distribution<std::uint64_t> bits(low, high);
    for (int i = 0; i < 20000; ++i)
        values.push_back(library_decimal::FromBits(bits(engine)));
    // The nearest doubles to 16-digit texts ending in 5: just above or just
    // below a tie, where a second rounding would go wrong.
    std::uniform_int_distribution<std::uint64_t> mantissa(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponent(-19, -1);
    for (int i = 0; i < 20000; ++i) {
        const std::string text = std::to_string(mantissa(engine)) + "5e" + std::to_string(exponent(engine));
        values.push_back(library_decimal::Read(text));
    }
    int mismatches = 0;
    for (const double v : values) {
        const std::string expected = ReferenceFormat(v);
        if (FormatDecimal(v) != expected && ++mismatches <= 10)
            ADD_FAILURE() << "value " << std::hexfloat << v << ": " << FormatDecimal(v) << " != " << expected;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(FormatDecimal, GivesOtherValuesADefinedText)
{
    const std::vector<TFormatCase> cases{
        {-12.5, "-12,5"},
        {-0.0, "0"},
        {0.00001, "1E-5"},
        {0.000015, "1,5E-5"},
        {1e15, "1E15"},
        {1.5e300, "1,5E300"},
        {4.9406564584124654e-324, "4,94065645841247E-324"},
        {1.0 / 0.0, "INF"},
        {-1.0 / 0.0, "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.value), c.text);
}

struct TParseCase {
    const char* text;
    double value;
};

TEST(ParseDecimal, ReadsNumberTexts)
{
    const std::vector<TParseCase> cases{
        {"7,5", 7.5},   {"7,50", 7.5},   {"7,100", 7.1}, {"12,57", 12.57},
        {"15,99", 15.99}, {"1,1", 1.1},  {"7", 7.0},     {"0", 0.0},
        {"", 0.0},      {",", 0.0},      {"1,2,3", 0.0}, {"-1,5", 0.0},
        {"1.5", 0.0},   {" 1,5", 0.0},   {"1e5", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseDecimal, GivesTheNearestDoubleForEveryQuotientText)
{
    // Texts on which whole + digits / 10^n in floating point misses by one
    // unit in the last place; the literals are rounded by the compiler.
    const std::vector<TParseCase> hard{
        {"1,14", 1.14}, {"1,36", 1.36}, {"1,57", 1.57}, {"1,82", 1.82},
    };
    for (const auto& c : hard)
        EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';

    // glibc's strtod in the C locale is an independent correctly rounded parser.
    for (int whole = 1; whole <= 15; ++whole)
        for (int fraction = 1; fraction <= 100; ++fraction) {
            const std::string text = std::to_string(whole) + "," + std::to_string(fraction);
            const std::string pointed = std::to_string(whole) + "." + std::to_string(fraction);
            EXPECT_EQ(ParseDecimal(text), std::strtod(pointed.c_str(), nullptr)) << text;
        }
}

#ifdef _WIN32
// A numpunct facet with the decimal comma, for a C++ library that knows no
// named locales.
class CommaNumpunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
};
#endif

// Switches the C and C++ locales to ones whose decimal separator is a comma,
// and back again.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8",
                                 "Russian_Russia.1251", "German_Germany.1252"}) {
            // musl accepts every name but keeps the point: such a locale proves nothing.
            if (std::setlocale(LC_ALL, name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
                try {
                    previous_ = std::locale::global(CxxLocale(name));
                    return;
                } catch (const std::runtime_error&) {
                }
            }
        }
        std::setlocale(LC_ALL, saved_.c_str());
#ifdef _WIN32
        // Every Windows has the Russian locale: not finding it is a fault.
        GTEST_FAIL() << "setlocale knows no comma locale";
#else
        GTEST_SKIP() << "no comma locale on this machine (tools/test makes ru_RU.UTF-8; musl, the web build's C "
                        "library, writes the point in every locale)";
#endif
    }
    void TearDown() override
    {
        std::setlocale(LC_ALL, saved_.c_str());
        std::locale::global(previous_);
    }

private:
    static std::locale CxxLocale([[maybe_unused]] const char* name)
    {
#ifdef _WIN32
        // MinGW's libstdc++ has the C locale only; the locale owns the facet.
        return std::locale(std::locale::classic(), new CommaNumpunct);
#else
        return std::locale(name);
#endif
    }

    std::string saved_;
    std::locale previous_;
};

TEST_F(CommaLocale, ChangesNoText)
{
    // The C library really writes the comma here: the test proves nothing otherwise.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    ASSERT_STREQ(printed, "1,5");
    ASSERT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
    EXPECT_EQ(FormatDecimal(3 * 3.7), "11,1");
    EXPECT_EQ(FormatDecimal(239.85), "239,85");
    EXPECT_EQ(FormatDecimal(1.000030517578125), "1,00003051757813");
    EXPECT_EQ(FormatDecimal(0.000015), "1,5E-5");
    EXPECT_EQ(ParseDecimal("12,57"), 12.57);
    EXPECT_EQ(ParseDecimal("7,100"), 7.1);
    EXPECT_EQ(ParseDecimal("1.5"), 0.0);
}

} // namespace
} // namespace delenie
