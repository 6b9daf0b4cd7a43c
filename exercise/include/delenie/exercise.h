#pragma once

#include <string>

namespace delenie {

class TDrawSource;

// One drawn exercise: dividend : divisor = quotient. The quotient is built
// first, as text, and the dividend derived from it, so it always divides.
struct TExercise {
    double divisor = 0;        // 1 to 15
    double wholePart = 0;      // 1 to 15
    double fractionDigits = 0; // 1 to 100, after the filter
    std::string quotientText;  // e.g. "12,57", "7,50", "7,100"
    double quotient = 0;       // ParseDecimal(quotientText)
    double dividend = 0;       // divisor * quotient
};

// The exercise that the three draws (each counted from 0) make: divisor,
// whole part and fraction digits, in that order, then the filter.
TExercise ExerciseFromDraws(int divisorDraw, int wholePartDraw, int fractionDraw);

// Draws RandomBelow(15), RandomBelow(15), RandomBelow(100), in that order.
TExercise GenerateExercise(TDrawSource& source);

} // namespace delenie
