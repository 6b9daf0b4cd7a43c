#pragma once

// COM on the window's thread for as long as the object lives: a screen
// reader's calls reach the accessible objects through this apartment's
// message loop, which is the window's own.

#include "accessibility/com_functions.h"

#include <objbase.h>

class TComApartment {
public:
    // The functions must outlive the apartment.
    explicit TComApartment(const TComFunctions& com)
        : com_(&com), result_(com.Usable() ? com.CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED) : E_NOTIMPL)
    {
    }
    ~TComApartment()
    {
        // S_FALSE too: COM was already on, and every successful call is paired.
        if (SUCCEEDED(result_))
            com_->CoUninitialize();
    }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

    bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    const TComFunctions* com_;
    HRESULT result_;
};
