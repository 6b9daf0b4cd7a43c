#pragma once

// The faces drawn where a machine lacks one the design names: "Arial Unicode
// MS", which Linux and most Windows machines lack, in Arial; Times New Roman
// and Arial, where they are missing (on Linux), in their metric-compatible
// Liberation faces. A window system follows the table from the designed face
// to the first face the machine has.

#include "delenie/form_definition.h"

#include <array>
#include <string_view>

namespace delenie::form {

struct TFaceStandIn {
    std::string_view designed;
    std::string_view standIn;
};

inline constexpr std::array<TFaceStandIn, 3> kFaceStandIns{{
    {kArialUnicode, kArial},
    {kTimesNewRoman, "Liberation Serif"},
    {kArial, "Liberation Sans"},
}};

// The face drawn where that one is missing; empty if the table names none.
constexpr std::string_view StandInFor(std::string_view face)
{
    for (const TFaceStandIn& entry : kFaceStandIns)
        if (entry.designed == face)
            return entry.standIn;
    return {};
}

// The first face from the designed one along its stand-ins that the machine
// has (installed(face) says), else the designed face, for the system's own
// substitution to choose.
template <typename Installed>
constexpr std::string_view DrawnFace(std::string_view designed, Installed installed)
{
    for (std::string_view face = designed; !face.empty(); face = StandInFor(face))
        if (installed(face))
            return face;
    return designed;
}

namespace detail {

// Every line of stand-ins ends: no face stands in for itself, round about.
constexpr bool StandInsEnd()
{
    for (const TFaceStandIn& entry : kFaceStandIns) {
        std::string_view face = entry.designed;
        for (std::size_t steps = 0; !face.empty(); ++steps, face = StandInFor(face))
            if (steps > kFaceStandIns.size())
                return false;
    }
    return true;
}

} // namespace detail

static_assert(detail::StandInsEnd());

} // namespace delenie::form
