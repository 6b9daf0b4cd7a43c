#include "delenie/decimal_text.h"
#include "delenie/exercise.h"
#include "delenie/random_source.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <vector>

namespace {

// Every dividend the generator can make, 22,500 of them.
const std::vector<double>& Dividends()
{
    static const std::vector<double> values = [] {
        std::vector<double> v;
        for (int d = 0; d < 15; ++d)
            for (int w = 0; w < 15; ++w)
                for (int f = 0; f < 100; ++f)
                    v.push_back(delenie::ExerciseFromDraws(d, w, f).dividend);
        return v;
    }();
    return values;
}

void BM_FormatDecimal(benchmark::State& state)
{
    const auto& values = Dividends();
    for (auto _ : state) {
        for (const double v : values)
            benchmark::DoNotOptimize(delenie::FormatDecimal(v));
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * values.size()));
}
BENCHMARK(BM_FormatDecimal);

// The floor to compare with: the library's own general format with 15
// digits, which rounds ties to even and writes a point.
void BM_ToCharsGeneral15(benchmark::State& state)
{
    const auto& values = Dividends();
    char buffer[32];
    for (auto _ : state) {
        for (const double v : values) {
            auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
            benchmark::DoNotOptimize(result);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * values.size()));
}
BENCHMARK(BM_ToCharsGeneral15);

void BM_GenerateExercise(benchmark::State& state)
{
    delenie::TRandomSource source(2026);
    for (auto _ : state)
        benchmark::DoNotOptimize(delenie::GenerateExercise(source));
}
BENCHMARK(BM_GenerateExercise);

} // namespace
