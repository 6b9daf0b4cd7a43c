#pragma once

#include <cstdint>

namespace delenie {

// The colour in which the verdict is drawn; only a check changes it.
enum class TVerdictColour { Red, Green };

struct TRgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend constexpr bool operator==(const TRgb&, const TRgb&) = default;
};

constexpr TRgb RgbOf(TVerdictColour colour)
{
    return colour == TVerdictColour::Green ? TRgb{0, 128, 0} : TRgb{255, 0, 0};
}

} // namespace delenie
