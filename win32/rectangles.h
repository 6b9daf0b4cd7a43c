#pragma once

#include <windows.h>

// Whether a rectangle lies wholly inside another.
inline bool Covers(const RECT& outer, const RECT& inner)
{
    RECT common;
    return IntersectRect(&common, &outer, &inner) && EqualRect(&common, &inner);
}
