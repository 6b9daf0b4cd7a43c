#include "delenie/exercise_board.h"
#include "delenie/random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace delenie {
namespace {

std::vector<int> Draws(TRandomSource& source, int n, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(source.RandomBelow(n));
    return out;
}

TEST(RandomSource, DrawsEveryValueOfTheRangeEquallyOften)
{
    for (const int n : {15, 100}) {
        TRandomSource source(12345);
        std::vector<int> counts(static_cast<std::size_t>(n));
        const int perValue = 2000;
        for (int i = 0; i < n * perValue; ++i) {
            const int v = source.RandomBelow(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
            ++counts[static_cast<std::size_t>(v)];
        }
        double chiSquare = 0;
        for (const int c : counts)
            chiSquare += double(c - perValue) * (c - perValue) / perValue;
        // The 99.99th percentile of chi-square with n - 1 degrees of freedom
        // is below 2n + 20 for these n; the seed is fixed, so this never flakes.
        EXPECT_LT(chiSquare, 2.0 * n + 20) << "n = " << n;
    }
}

TEST(RandomSource, DegenerateRangesGiveZero)
{
    TRandomSource source(1);
    for (const int n : {1, 0, -7})
        EXPECT_EQ(source.RandomBelow(n), 0) << "n = " << n;
}

TEST(RandomSource, SameSeedSameDraws)
{
    TRandomSource a(42);
    TRandomSource b(7);
    b.Seed(42);
    EXPECT_EQ(Draws(a, 100, 50), Draws(b, 100, 50));
}

TEST(RandomSource, SeedRandomMakesEveryRunDifferent)
{
    // Seeded back to back, well inside one clock second.
    std::array<TRandomSource, 3> sources;
    std::vector<std::vector<int>> runs;
    for (auto& s : sources) {
        s.SeedRandom();
        runs.push_back(Draws(s, 1000, 20));
    }
    EXPECT_NE(runs[0], runs[1]);
    EXPECT_NE(runs[1], runs[2]);
    EXPECT_NE(runs[0], runs[2]);
    TRandomSource unseeded;
    EXPECT_NE(runs[0], Draws(unseeded, 1000, 20));
}

// The quotients of the next five exercises a board draws.
std::vector<std::string> NextQuotients(TExerciseBoard& board)
{
    std::vector<std::string> quotients;
    for (int i = 0; i < 5; ++i) {
        board.NextExercise();
        quotients.push_back(board.CurrentExercise()->quotientText);
    }
    return quotients;
}

TEST(RandomSource, TheWindowsSeedReachesTheBoardsDraws)
{
    // A window seeds the program's source at start and makes its board
    // without a source of its own: the board must draw from the source that
    // was seeded, or every run would show the same exercises.
    for (const std::uint64_t seed : {1u, 2u}) {
        ProgramRandomSource().Seed(seed);
        TExerciseBoard board;
        TRandomSource same(seed);
        TExerciseBoard expected(same);
        EXPECT_EQ(NextQuotients(board), NextQuotients(expected)) << "seed " << seed;
    }
}

} // namespace
} // namespace delenie
