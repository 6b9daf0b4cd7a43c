#include "delenie/exercise.h"

#include "delenie/decimal_text.h"
#include "delenie/random_source.h"

namespace delenie {
namespace {

constexpr int kDivisorRange = 15;
constexpr int kWholePartRange = 15;
constexpr int kFractionRange = 100;

} // namespace

TExercise ExerciseFromDraws(int divisorDraw, int wholePartDraw, int fractionDraw)
{
    TExercise e;
    e.divisor = divisorDraw + 1;
    e.wholePart = wholePartDraw + 1;
    e.fractionDigits = fractionDraw + 1;

    // Drop the fraction digits whose product with the divisor is 10 or 100.
    // Both steps look at the digits as the one before left them.
    if (e.fractionDigits * e.divisor == 10)
        e.fractionDigits = 1;
    if (e.fractionDigits * e.divisor == 100)
        e.fractionDigits = 1;

    e.quotientText = FormatDecimal(e.wholePart) + "," + FormatDecimal(e.fractionDigits);
    e.quotient = ParseDecimal(e.quotientText);
    e.dividend = e.divisor * e.quotient;
    return e;
}

TExercise GenerateExercise(TDrawSource& source)
{
    // Separate statements: the order of the draws is part of the rule.
    const int divisorDraw = source.RandomBelow(kDivisorRange);
    const int wholePartDraw = source.RandomBelow(kWholePartRange);
    const int fractionDraw = source.RandomBelow(kFractionRange);
    return ExerciseFromDraws(divisorDraw, wholePartDraw, fractionDraw);
}

} // namespace delenie
