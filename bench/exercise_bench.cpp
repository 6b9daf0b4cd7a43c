#include "delenie/decimal_text.h"
#include "delenie/exercise.h"
#include "delenie/random_source.h"
#include "exact_decimal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <string>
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

// The exact conversion the web build's number text uses, which has no
// floating-point to_chars and from_chars, against the library's doing the
// same: 16 significant digits of each dividend, and each dividend's text read.
void BM_ExactScientificDigits16(benchmark::State& state)
{
    const auto& values = Dividends();
    char digits[16];
    for (auto _ : state) {
        for (const double v : values) {
            benchmark::DoNotOptimize(delenie::exact_decimal::ScientificDigits(v, 16, digits));
            benchmark::DoNotOptimize(digits);
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * values.size()));
}
BENCHMARK(BM_ExactScientificDigits16);

void BM_ToCharsScientific16(benchmark::State& state)
{
    const auto& values = Dividends();
    char buffer[32];
    for (auto _ : state) {
        for (const double v : values) {
            auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 15);
            benchmark::DoNotOptimize(result);
            benchmark::DoNotOptimize(buffer);
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * values.size()));
}
BENCHMARK(BM_ToCharsScientific16);

// The dividends' texts, with the comma ("37,71").
const std::vector<std::string>& DividendTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t;
        for (const double v : Dividends())
            t.push_back(delenie::FormatDecimal(v));
        return t;
    }();
    return texts;
}

void BM_ExactNearestDouble(benchmark::State& state)
{
    const auto& texts = DividendTexts();
    for (auto _ : state) {
        for (const std::string_view text : texts) {
            const auto comma = std::min(text.find(','), text.size());
            const auto fraction = text.substr(std::min(comma + 1, text.size()));
            benchmark::DoNotOptimize(delenie::exact_decimal::NearestDouble(text.substr(0, comma), fraction));
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * texts.size()));
}
BENCHMARK(BM_ExactNearestDouble);

void BM_FromChars(benchmark::State& state)
{
    std::vector<std::string> texts = DividendTexts();
    for (auto& text : texts)
        std::replace(text.begin(), text.end(), ',', '.');
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double value = 0;
            benchmark::DoNotOptimize(std::from_chars(text.data(), text.data() + text.size(), value));
            benchmark::DoNotOptimize(value);
        }
    }
    state.SetItemsProcessed(static_cast<long>(state.iterations() * texts.size()));
}
BENCHMARK(BM_FromChars);

void BM_GenerateExercise(benchmark::State& state)
{
    delenie::TRandomSource source(2026);
    for (auto _ : state)
        benchmark::DoNotOptimize(delenie::GenerateExercise(source));
}
BENCHMARK(BM_GenerateExercise);

} // namespace
