#pragma once

#include <cstdint>
#include <random>

namespace delenie {

// Where the exercise generator takes its draws from. The program uses its one
// TRandomSource; tests can script the draws.
class TDrawSource {
public:
    virtual ~TDrawSource() = default;
    // A whole number from 0 to n - 1, each equally likely; 0 when n < 1.
    virtual int RandomBelow(int n) = 0;
};

// A pseudo-random source over a 64-bit Mersenne Twister. A new source starts
// from a fixed seed; SeedRandom() makes every run different.
class TRandomSource final : public TDrawSource {
public:
    TRandomSource() = default;
    explicit TRandomSource(std::uint64_t seed);

    int RandomBelow(int n) override;

    // Seeds from the clock mixed with std::random_device, so that two runs
    // started in the same second still draw different exercises.
    void SeedRandom();
    void Seed(std::uint64_t seed);

private:
    std::mt19937_64 engine_;
};

// The program's one random source, seeded once at start-up.
TRandomSource& ProgramRandomSource();

} // namespace delenie
