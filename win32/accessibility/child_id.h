#pragma once

// How MSAA names the window's items: child id = item index + 1, carried in a
// VT_I4 VARIANT. The server and the clients that read it share this.

#include <windows.h>
#include <oleauto.h>

#include <cstddef>

inline long ChildIdOf(std::size_t index)
{
    return static_cast<long>(index) + 1;
}

inline VARIANT ChildVariant(long childId)
{
    // Value-initialised: VT_EMPTY and nothing else set, as VariantInit
    // leaves it, without a call into oleaut32.dll.
    VARIANT v{};
    v.vt = VT_I4;
    v.lVal = childId;
    return v;
}
