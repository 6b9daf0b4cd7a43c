#pragma once

// The functions of COM (ole32), OLE Automation (oleaut32) and MSAA (oleacc)
// that the screen-reader support calls, loaded from the system folder when
// a screen reader first asks instead of being imported: the program starts
// without those libraries. The bridge and every object it hands out share
// one set, for the objects may outlive the bridge.

#include "system_library.h"

#include <windows.h>
#include <oleacc.h>
#include <oleauto.h>

class TComFunctions {
    // First: loaded before the functions below are looked up in them.
    TSystemLibrary com_{L"ole32.dll"};
    TSystemLibrary automation_{L"oleaut32.dll"};
    TSystemLibrary msaa_{L"oleacc.dll"};

public:
    // Every function found; without them all there is no screen-reader
    // support, and the system's plain client object answers instead.
    bool Usable() const;

    decltype(::CoInitializeEx)* const CoInitializeEx = com_.Find<decltype(::CoInitializeEx)>("CoInitializeEx");
    decltype(::CoUninitialize)* const CoUninitialize = com_.Find<decltype(::CoUninitialize)>("CoUninitialize");
    decltype(::CoCreateInstance)* const CoCreateInstance =
        com_.Find<decltype(::CoCreateInstance)>("CoCreateInstance");
    decltype(::CoDisconnectObject)* const CoDisconnectObject =
        com_.Find<decltype(::CoDisconnectObject)>("CoDisconnectObject");

    decltype(::SysAllocStringLen)* const SysAllocStringLen =
        automation_.Find<decltype(::SysAllocStringLen)>("SysAllocStringLen");
    decltype(::VariantInit)* const VariantInit = automation_.Find<decltype(::VariantInit)>("VariantInit");

    decltype(::LresultFromObject)* const LresultFromObject =
        msaa_.Find<decltype(::LresultFromObject)>("LresultFromObject");
    decltype(::CreateStdAccessibleObject)* const CreateStdAccessibleObject =
        msaa_.Find<decltype(::CreateStdAccessibleObject)>("CreateStdAccessibleObject");
};
