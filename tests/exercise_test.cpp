#include "delenie/decimal_text.h"
#include "delenie/exercise.h"
#include "every_exercise.h"
#include "scripted_draws.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace delenie {
namespace {

// n / 1000 written with a comma and without trailing zeros, in integers.
std::string Thousandths(long n)
{
    std::string text = std::to_string(n / 1000);
    std::string fraction = std::to_string(1000 + n % 1000).substr(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return fraction.empty() ? text : text + "," + fraction;
}

TEST(GenerateExercise, DrawsDivisorWholePartAndFractionInThatOrder)
{
    testing::TScriptedDraws draws({2, 11, 56});
    const TExercise e = GenerateExercise(draws);
    EXPECT_EQ(draws.ranges, (std::vector<int>{15, 15, 100}));
    EXPECT_EQ(e.divisor, 3);
    EXPECT_EQ(e.wholePart, 12);
    EXPECT_EQ(e.fractionDigits, 57);
    EXPECT_EQ(e.quotientText, "12,57");
    EXPECT_EQ(e.quotient, 12.57);
    EXPECT_EQ(FormatDecimal(e.dividend), "37,71");
}

TEST(GenerateExercise, MatchesIntegerArithmeticForEveryTripleOfDraws)
{
    const std::vector<testing::TDrawnExercise> every = testing::EveryExercise();
    ASSERT_EQ(every.size(), 22500u);
    int filtered = 0;
    int wholeDividends = 0;
    int oneDigitAnswers = 0;
    for (const auto& [d, w, f, e] : every) {
        const long divisor = d + 1;
        const long whole = w + 1;
        long digits = f + 1;
        const long drawn = digits;
        if (digits * divisor == 10)
            digits = 1;
        if (digits * divisor == 100)
            digits = 1;
        filtered += digits != drawn;
        // The fraction digits read as a decimal fraction, in thousandths.
        const long scale = digits < 10 ? 100 : digits < 100 ? 10 : 1;
        const long quotient = whole * 1000 + digits * scale;
        const long dividend = divisor * quotient;
        wholeDividends += dividend % 1000 == 0;
        oneDigitAnswers += quotient % 100 == 0;

        const auto where = ::testing::Message() << "draws " << d << ", " << w << ", " << f;
        ASSERT_EQ(e.quotientText, std::to_string(whole) + "," + std::to_string(digits)) << where;
        ASSERT_EQ(FormatDecimal(e.dividend), Thousandths(dividend)) << where;
        ASSERT_EQ(FormatDecimal(e.divisor), std::to_string(divisor)) << where;
        ASSERT_EQ(FormatDecimal(e.quotient), Thousandths(quotient)) << where;
        ASSERT_NE(FormatDecimal(e.quotient).find(','), std::string::npos) << where;
    }
    EXPECT_EQ(filtered, 120);
    EXPECT_EQ(wholeDividends, 720);
    EXPECT_EQ(oneDigitAnswers, 4290);
}

struct TDrawCase {
    int divisor, whole, fraction; // as the exercise has them, not as drawn
    const char* quotientText;
    const char* dividendText;
    const char* expectedAnswer;
};

TEST(GenerateExercise, FiltersAndWritesTheEdgeCases)
{
    const std::vector<TDrawCase> cases{
        {2, 4, 5, "4,1", "8,2", "4,1"},       // 5 * 2 = 10
        {4, 4, 25, "4,1", "16,4", "4,1"},     // 25 * 4 = 100
        {2, 4, 50, "4,1", "8,2", "4,1"},      // 50 * 2 = 100
        {1, 7, 100, "7,1", "7,1", "7,1"},     // 100 * 1 = 100
        {10, 3, 1, "3,1", "31", "3,1"},       // 1 * 10 = 10, stays 1
        {10, 3, 10, "3,1", "31", "3,1"},      // 10 * 10 = 100
        {1, 3, 10, "3,1", "3,1", "3,1"},      // 10 * 1 = 10
        {5, 1, 4, "1,4", "7", "1,4"},         // 4 * 5 = 20 is left alone
        {3, 7, 30, "7,30", "21,9", "7,3"},    // a trailing zero in the text
        {3, 7, 100, "7,100", "21,3", "7,1"},  // 100 read as one tenth
        {1, 1, 1, "1,1", "1,1", "1,1"},
        {15, 15, 99, "15,99", "239,85", "15,99"},
        {7, 15, 99, "15,99", "111,93", "15,99"},
        {3, 3, 7, "3,7", "11,1", "3,7"},
    };
    for (const auto& c : cases) {
        const TExercise e = ExerciseFromDraws(c.divisor - 1, c.whole - 1, c.fraction - 1);
        EXPECT_EQ(e.quotientText, c.quotientText) << c.divisor << " " << c.whole << " " << c.fraction;
        EXPECT_EQ(FormatDecimal(e.dividend), c.dividendText) << e.quotientText;
        EXPECT_EQ(FormatDecimal(e.quotient), c.expectedAnswer) << e.quotientText;
    }
}

} // namespace
} // namespace delenie
