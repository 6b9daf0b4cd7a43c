#pragma once

#include "delenie/exercise.h"
#include "scripted_draws.h"

#include <vector>

namespace delenie::testing {

// One triple of draws the generator can take, each counted from 0, and the
// exercise it makes.
struct TDrawnExercise {
    int divisorDraw;
    int wholePartDraw;
    int fractionDraw;
    TExercise exercise;
};

// Every exercise the generator can make, each triple of draws once. The
// ranges are the ones the generator asks its source for, so the walk stays
// whole if they change.
inline std::vector<TDrawnExercise> EveryExercise()
{
    TScriptedDraws asked({0});
    GenerateExercise(asked);
    const std::vector<int>& range = asked.ranges; // divisor, whole part, fraction
    std::vector<TDrawnExercise> all;
    for (int d = 0; d < range.at(0); ++d)
        for (int w = 0; w < range.at(1); ++w)
            for (int f = 0; f < range.at(2); ++f)
                all.push_back({d, w, f, ExerciseFromDraws(d, w, f)});
    return all;
}

// Every dividend and quotient the generator can make: the numbers the
// window writes.
inline std::vector<double> EveryDividendAndQuotient()
{
    std::vector<double> values;
    for (const TDrawnExercise& drawn : EveryExercise()) {
        values.push_back(drawn.exercise.dividend);
        values.push_back(drawn.exercise.quotient);
    }
    return values;
}

} // namespace delenie::testing
