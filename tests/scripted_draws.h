#pragma once

#include "delenie/random_source.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace delenie::testing {

// Hands out a fixed sequence of draws, over and over, and records the range
// each draw was asked for.
class TScriptedDraws final : public TDrawSource {
public:
    explicit TScriptedDraws(std::vector<int> draws) : draws_(std::move(draws)) {}

    int RandomBelow(int n) override
    {
        ranges.push_back(n);
        return draws_[next_++ % draws_.size()];
    }

    std::vector<int> ranges;

private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

} // namespace delenie::testing
