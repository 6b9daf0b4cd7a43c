#pragma once

// The window's client area as an MSAA object: the controls the window paints
// itself become simple child elements, child id = item index + 1, so that
// Narrator and NVDA can read the labels and press the buttons.

#include "accessibility/com_functions.h"
#include "accessible_source.h"

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <atomic>
#include <memory>
#include <optional>
#include <utility>

class TClientAccessible final : public IAccessible {
public:
    // The source must stay alive until Disconnect; the object itself may
    // outlive it for as long as a client holds a reference.
    static Microsoft::WRL::ComPtr<TClientAccessible> Create(IAccessibleSource& source,
                                                            std::shared_ptr<const TComFunctions> com);

    // The window is going: every later call answers CO_E_OBJNOTCONNECTED.
    void Disconnect();

    // The default action of every button.
    static constexpr const wchar_t* kPressAction = L"Нажать";

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch: no type information; clients call through the vtable.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

    // Made only by Create, freed only by Release.
    class TKey {
        explicit TKey() = default;
        friend TClientAccessible;
    };
    TClientAccessible(TKey, IAccessibleSource& source, std::shared_ptr<const TComFunctions> com)
        : com_(std::move(com)), source_(&source)
    {
    }

private:
    ~TClientAccessible() = default;
    friend struct std::default_delete<TClientAccessible>;

    // What a child VARIANT names: the client itself, or one item.
    struct TTarget {
        bool self;
        std::size_t index; // when not self
    };
    // The target of a call about that child: CO_E_OBJNOTCONNECTED once
    // disconnected, E_INVALIDARG for a VARIANT that is no child id of this
    // object.
    HRESULT Resolve(const VARIANT& child, TTarget& target) const;
    // A rectangle of the client area in screen pixels.
    RECT ScreenRect(RECT r) const;
    // The number of items, or nothing once disconnected.
    std::optional<std::size_t> Count() const;

    std::atomic<ULONG> references_{1};
    std::shared_ptr<const TComFunctions> com_;
    // Cleared by Disconnect; only the window's thread reads or clears it.
    IAccessibleSource* source_;
};
