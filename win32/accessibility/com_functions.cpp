#include "accessibility/com_functions.h"

bool TComFunctions::Usable() const
{
    return CoInitializeEx != nullptr && CoUninitialize != nullptr && CoCreateInstance != nullptr &&
           CoDisconnectObject != nullptr && SysAllocStringLen != nullptr && VariantInit != nullptr &&
           LresultFromObject != nullptr && CreateStdAccessibleObject != nullptr;
}
