#pragma once

// COM on the window's thread for as long as the object lives: a screen
// reader's calls reach the accessible objects through this apartment's
// message loop, which is the window's own.

#include <objbase.h>

class TComApartment {
public:
    TComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~TComApartment()
    {
        // S_FALSE too: COM was already on, and every successful call is paired.
        if (SUCCEEDED(result_))
            CoUninitialize();
    }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

    bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }

private:
    HRESULT result_;
};
