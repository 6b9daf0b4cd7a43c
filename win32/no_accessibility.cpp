#include "accessible_source.h"

// A build without screen-reader support: the window answers WM_GETOBJECT with
// the system's default.
std::unique_ptr<IAccessibilityBridge> MakeAccessibilityBridge(IAccessibleSource&)
{
    return nullptr;
}
