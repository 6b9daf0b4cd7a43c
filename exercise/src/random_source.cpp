#include "delenie/random_source.h"

#include <array>
#include <chrono>
#include <exception>

namespace delenie {

TRandomSource::TRandomSource(std::uint64_t seed) : engine_(seed) {}

int TRandomSource::RandomBelow(int n)
{
    if (n < 1)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

void TRandomSource::Seed(std::uint64_t seed)
{
    engine_.seed(seed);
}

void TRandomSource::SeedRandom()
{
    const auto wall = static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
    const auto steady = static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    std::array<std::uint32_t, 8> material{
        static_cast<std::uint32_t>(wall), static_cast<std::uint32_t>(wall >> 32),
        static_cast<std::uint32_t>(steady), static_cast<std::uint32_t>(steady >> 32)};
    try {
        std::random_device device;
        for (std::size_t i = 4; i < material.size(); ++i)
            material[i] = device();
    } catch (const std::exception&) {
        // No entropy device: the clocks alone still give every run its own seed.
    }
    std::seed_seq sequence(material.begin(), material.end());
    engine_.seed(sequence);
}

TRandomSource& ProgramRandomSource()
{
    static TRandomSource source;
    return source;
}

} // namespace delenie
