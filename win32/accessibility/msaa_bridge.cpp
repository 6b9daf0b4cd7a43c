#include "accessibility/msaa_bridge.h"

#include "accessibility/child_id.h"

#include <initguid.h>

namespace {

// UI Automation's live-setting property as an annotation, and its "polite"
// value: Windows 8 and later read a live item when it changes. Older
// systems keep the annotation without using it. Neither is in the MinGW
// headers.
DEFINE_GUID(kLiveSettingProperty, 0xc12bcd8e, 0x2a8e, 0x4950, 0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb);
constexpr long kLivePolite = 1;

// The event that announces a live item's change. Windows 8 and later read
// it; older ones pass it to whoever listens to that range, nobody does, so
// it is sent unconditionally.
constexpr DWORD kLiveRegionChanged = 0x8019;

} // namespace

TMsaaBridge::TMsaaBridge(IAccessibleSource& source)
    : com_(std::make_shared<const TComFunctions>()), apartment_(*com_), source_(&source),
      accessible_(TClientAccessible::Create(source, com_))
{
    if (apartment_.Usable() &&
        SUCCEEDED(com_->CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                   reinterpret_cast<void**>(annotations_.GetAddressOf()))))
        MarkLiveItems(source.Window());
}

TMsaaBridge::~TMsaaBridge()
{
    Disconnect();
}

std::optional<LRESULT> TMsaaBridge::AnswerGetObject(WPARAM flags, LPARAM objectId)
{
    // The object id arrives as a 32-bit value; on 64-bit Windows it may come
    // without its sign extended.
    if (source_ == nullptr || !apartment_.Usable() ||
        static_cast<LONG>(static_cast<DWORD>(objectId)) != static_cast<LONG>(OBJID_CLIENT))
        return std::nullopt;
    const LRESULT result = com_->LresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible*>(accessible_.Get()));
    // Where the object cannot be handed over, the system's plain client
    // object is better than none.
    if (FAILED(static_cast<HRESULT>(result)))
        return std::nullopt;
    return result;
}

void TMsaaBridge::NameChanged(std::size_t item)
{
    if (source_ == nullptr || item >= source_->ItemCount())
        return;
    const HWND window = source_->Window();
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, ChildIdOf(item));
    if (source_->Item(item).live)
        NotifyWinEvent(kLiveRegionChanged, window, OBJID_CLIENT, ChildIdOf(item));
}

void TMsaaBridge::Disconnect()
{
    if (source_ == nullptr)
        return;
    UnmarkLiveItems(source_->Window());
    source_ = nullptr;
    // Clients in this process now get CO_E_OBJNOTCONNECTED; those in other
    // processes lose their proxies' stub and get RPC_E_DISCONNECTED.
    accessible_->Disconnect();
    if (apartment_.Usable())
        com_->CoDisconnectObject(static_cast<IAccessible*>(accessible_.Get()), 0);
}

void TMsaaBridge::MarkLiveItems(HWND window)
{
    VARIANT polite;
    com_->VariantInit(&polite);
    polite.vt = VT_I4;
    polite.lVal = kLivePolite;
    for (std::size_t i = 0; i < source_->ItemCount(); ++i)
        if (source_->Item(i).live)
            annotations_->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(ChildIdOf(i)),
                                      kLiveSettingProperty, polite);
}

void TMsaaBridge::UnmarkLiveItems(HWND window)
{
    if (!annotations_)
        return;
    MSAAPROPID property = kLiveSettingProperty;
    for (std::size_t i = 0; i < source_->ItemCount(); ++i)
        if (source_->Item(i).live)
            annotations_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), static_cast<DWORD>(ChildIdOf(i)),
                                         &property, 1);
    annotations_.Reset();
}

std::unique_ptr<IAccessibilityBridge> MakeAccessibilityBridge(IAccessibleSource& source)
{
    return std::make_unique<TMsaaBridge>(source);
}
