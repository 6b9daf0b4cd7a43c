#pragma once

// The window's screen-reader support through MSAA: answers WM_GETOBJECT for
// the client area with a TClientAccessible, announces changed texts as
// WinEvents, and cuts every client off when the window goes.

#include "accessibility/client_accessible.h"
#include "accessibility/com_apartment.h"
#include "accessibility/com_functions.h"
#include "accessible_source.h"

#include <oleacc.h>
#include <wrl/client.h>

#include <memory>
#include <optional>

class TMsaaBridge final : public IAccessibilityBridge {
public:
    explicit TMsaaBridge(IAccessibleSource& source);
    ~TMsaaBridge() override;
    TMsaaBridge(const TMsaaBridge&) = delete;
    TMsaaBridge& operator=(const TMsaaBridge&) = delete;

    std::optional<LRESULT> AnswerGetObject(WPARAM flags, LPARAM objectId) override;
    void NameChanged(std::size_t item) override;
    void Disconnect() override;

private:
    void MarkLiveItems(HWND window);
    void UnmarkLiveItems(HWND window);

    // Declared first: the libraries stay until everything below is gone.
    std::shared_ptr<const TComFunctions> com_;
    // COM stays on until everything below is released.
    TComApartment apartment_;
    IAccessibleSource* source_;
    Microsoft::WRL::ComPtr<TClientAccessible> accessible_;
    // The system's annotation service, where it has one: marks live items.
    Microsoft::WRL::ComPtr<IAccPropServices> annotations_;
};
