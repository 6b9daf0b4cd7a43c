// The MSAA server over a small window of known items, read in this process
// as a screen reader reads it from another: through WM_GETOBJECT and
// AccessibleObjectFromWindow.

#include "accessibility/child_id.h"
#include "accessible_source.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

constexpr wchar_t kTestClass[] = L"DelenieMsaaBridgeTest";
constexpr int kWindowLeft = 100;
constexpr int kWindowTop = 50;

using TRole = TAccessibleItem::TRole;

// A borderless window whose items a test sets; it hands WM_GETOBJECT to the
// bridge and disconnects it on WM_DESTROY, as the program's window does. It
// stays hidden: Wine takes seconds to destroy a shown window that never
// pumped its messages.
class TTestWindow final : public IAccessibleSource {
public:
    explicit TTestWindow(std::vector<TAccessibleItem> items) : items_(std::move(items))
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kTestClass;
        RegisterClassW(&windowClass);
        CreateWindowExW(0, kTestClass, L"Проба", WS_POPUP, kWindowLeft, kWindowTop, 300, 200, nullptr,
                        nullptr, windowClass.hInstance, this);
        bridge_ = MakeAccessibilityBridge(*this);
    }
    ~TTestWindow() override
    {
        if (window_ != nullptr)
            DestroyWindow(window_);
    }
    TTestWindow(const TTestWindow&) = delete;
    TTestWindow& operator=(const TTestWindow&) = delete;

    HWND Window() const override { return window_; }
    std::wstring Name() const override { return L"Деление на пробу"; }
    std::size_t ItemCount() const override { return items_.size(); }
    TAccessibleItem Item(std::size_t i) const override { return items_.at(i); }
    void Press(std::size_t i) override
    {
        pressed.push_back(i);
        if (closesOnPress)
            DestroyWindow(window_);
    }

    IAccessibilityBridge& Bridge() { return *bridge_; }

    ComPtr<IAccessible> Client() const
    {
        ComPtr<IAccessible> client;
        AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(client.GetAddressOf()));
        return client;
    }

    std::vector<TAccessibleItem> items_;
    std::vector<std::size_t> pressed;
    bool closesOnPress = false;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<TTestWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->window_ = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<TTestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && self->bridge_) {
            if (message == WM_GETOBJECT)
                if (const auto answer = self->bridge_->AnswerGetObject(wParam, lParam))
                    return *answer;
            if (message == WM_DESTROY)
                self->bridge_->Disconnect();
        }
        if (self != nullptr && message == WM_NCDESTROY)
            self->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    std::unique_ptr<IAccessibilityBridge> bridge_;
};

std::wstring Text(BSTR text)
{
    std::wstring copy = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return copy;
}

long Long(const VARIANT& v)
{
    return v.vt == VT_I4 ? v.lVal : -1000;
}

// Three labels and two buttons in reading order; the second button lies over
// the first label's right half, painted after it. The first item is painted
// last of all: where it overlaps the second button, it shows.
std::vector<TAccessibleItem> Board()
{
    return {
        {L"37,71", L"делимое", TRole::StaticText, {10, 10, 60, 40}, false, 9},
        {L"", L"ответ", TRole::StaticText, {60, 10, 60, 40}, false, 2},
        {L"верно", L"результат проверки", TRole::StaticText, {10, 50, 110, 80}, true, 3},
        {L"7", L"", TRole::PushButton, {10, 100, 60, 130}, false, 4},
        {L"Стереть последний знак", L"", TRole::PushButton, {40, 20, 120, 45}, false, 5},
    };
}

class MsaaBridge : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        window_ = std::make_unique<TTestWindow>(Board());
        ASSERT_NE(window_->Window(), nullptr);
        client_ = window_->Client();
        ASSERT_TRUE(client_);
    }
    void TearDown() override
    {
        client_.Reset();
        window_.reset();
        CoUninitialize();
    }

    std::unique_ptr<TTestWindow> window_;
    ComPtr<IAccessible> client_;
};

TEST_F(MsaaBridge, GivesEveryItemItsNameDescriptionRoleAndState)
{
    long count = 0;
    ASSERT_EQ(client_->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, 5);
    const std::vector<TAccessibleItem> items = Board();
    for (long id = 1; id <= count; ++id) {
        const TAccessibleItem& item = items[static_cast<std::size_t>(id - 1)];
        SCOPED_TRACE(id);
        ComPtr<IDispatch> object;
        EXPECT_EQ(client_->get_accChild(ChildVariant(id), object.GetAddressOf()), S_FALSE) << "a simple element";
        BSTR text = nullptr;
        EXPECT_EQ(client_->get_accName(ChildVariant(id), &text), item.name.empty() ? S_FALSE : S_OK);
        EXPECT_EQ(Text(text), item.name);
        text = nullptr;
        client_->get_accDescription(ChildVariant(id), &text);
        EXPECT_EQ(Text(text), item.description);
        VARIANT role;
        ASSERT_EQ(client_->get_accRole(ChildVariant(id), &role), S_OK);
        VARIANT state;
        ASSERT_EQ(client_->get_accState(ChildVariant(id), &state), S_OK);
        if (item.role == TRole::PushButton) {
            EXPECT_EQ(Long(role), ROLE_SYSTEM_PUSHBUTTON);
            EXPECT_EQ(Long(state) & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_READONLY), 0) << "buttons never take focus";
        } else {
            EXPECT_EQ(Long(role), ROLE_SYSTEM_STATICTEXT);
            EXPECT_NE(Long(state) & STATE_SYSTEM_READONLY, 0);
        }
    }
    VARIANT role;
    ASSERT_EQ(client_->get_accRole(ChildVariant(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(Long(role), ROLE_SYSTEM_CLIENT);
    // The window reads by the name it gives the screen reader, not its title.
    BSTR name = nullptr;
    ASSERT_EQ(client_->get_accName(ChildVariant(CHILDID_SELF), &name), S_OK);
    EXPECT_EQ(Text(name), L"Деление на пробу");
}

// How screen readers list the children: oleacc's helper, which falls back to
// child ids where the object enumerates none itself.
TEST_F(MsaaBridge, ListsItsChildrenByIdForAccessibleChildren)
{
    VARIANT children[6];
    long obtained = 0;
    ASSERT_EQ(AccessibleChildren(client_.Get(), 0, 6, children, &obtained), S_FALSE) << "fewer than asked for";
    ASSERT_EQ(obtained, 5);
    for (long i = 0; i < obtained; ++i) {
        EXPECT_EQ(Long(children[i]), i + 1);
        VariantClear(&children[i]);
    }
}

TEST_F(MsaaBridge, RefusesWhatIsNoChild)
{
    VARIANT notAnId;
    VariantInit(&notAnId);
    notAnId.vt = VT_BSTR;
    notAnId.bstrVal = nullptr;
    for (const VARIANT& child : {ChildVariant(6), ChildVariant(-1), notAnId}) {
        BSTR text = nullptr;
        EXPECT_EQ(client_->get_accName(child, &text), E_INVALIDARG);
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(client_->accDoDefaultAction(child), E_INVALIDARG);
        long l = 0, t = 0, w = 0, h = 0;
        EXPECT_EQ(client_->accLocation(&l, &t, &w, &h, child), E_INVALIDARG);
    }
    EXPECT_TRUE(window_->pressed.empty());
}

TEST_F(MsaaBridge, PlacesItemsInScreenPixels)
{
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(client_->accLocation(&left, &top, &width, &height, ChildVariant(4)), S_OK);
    EXPECT_EQ(std::make_pair(left, top), std::make_pair(long{kWindowLeft + 10}, long{kWindowTop + 100}));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(50L, 30L));
    ASSERT_EQ(client_->accLocation(&left, &top, &width, &height, ChildVariant(CHILDID_SELF)), S_OK);
    EXPECT_EQ(std::make_pair(left, top), std::make_pair(long{kWindowLeft}, long{kWindowTop}));
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(300L, 200L));
}

TEST_F(MsaaBridge, HitTestFindsTheItemPaintedOnTop)
{
    const struct {
        int x, y;
        HRESULT result;
        long child; // VT_EMPTY when -1000
    } cases[] = {
        {15, 15, S_OK, 1}, // the first label alone
        {50, 30, S_OK, 1}, // over the button, painted after it
        {80, 30, S_OK, 5}, // the button beside it
        {20, 110, S_OK, 4},
        {200, 150, S_OK, CHILDID_SELF}, // the client, on no item
        {-5, 15, S_FALSE, -1000}, // outside the window
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        VARIANT hit;
        EXPECT_EQ(client_->accHitTest(kWindowLeft + c.x, kWindowTop + c.y, &hit), c.result);
        EXPECT_EQ(Long(hit), c.child);
    }
}

TEST_F(MsaaBridge, NavigatesInOrderAndBySide)
{
    const struct {
        long from, direction;
        HRESULT result;
        long to;
    } cases[] = {
        {CHILDID_SELF, NAVDIR_FIRSTCHILD, S_OK, 1},
        {CHILDID_SELF, NAVDIR_LASTCHILD, S_OK, 5},
        {1, NAVDIR_NEXT, S_OK, 2},
        {5, NAVDIR_NEXT, S_FALSE, -1000},
        {1, NAVDIR_PREVIOUS, S_FALSE, -1000},
        {3, NAVDIR_PREVIOUS, S_OK, 2},
        {3, NAVDIR_DOWN, S_OK, 4},
        {4, NAVDIR_UP, S_OK, 3},
        {4, NAVDIR_DOWN, S_FALSE, -1000},
        {3, NAVDIR_UP, S_OK, 5}, // the nearer of the two above
        {1, NAVDIR_RIGHT, S_FALSE, -1000}, // the empty answer beside it shows nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.direction));
        VARIANT end;
        EXPECT_EQ(client_->accNavigate(c.direction, ChildVariant(c.from), &end), c.result);
        EXPECT_EQ(Long(end), c.to);
    }
}

TEST_F(MsaaBridge, PressesButtonsOnlyThroughTheirDefaultAction)
{
    BSTR action = nullptr;
    ASSERT_EQ(client_->get_accDefaultAction(ChildVariant(5), &action), S_OK);
    EXPECT_EQ(Text(action), L"Нажать");
    EXPECT_EQ(client_->accDoDefaultAction(ChildVariant(5)), S_OK);
    EXPECT_EQ(client_->accDoDefaultAction(ChildVariant(4)), S_OK);
    action = nullptr;
    EXPECT_EQ(client_->get_accDefaultAction(ChildVariant(1), &action), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(client_->accDoDefaultAction(ChildVariant(1)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(client_->accDoDefaultAction(ChildVariant(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(window_->pressed, (std::vector<std::size_t>{4, 3}));
}

TEST_F(MsaaBridge, HasTheWindowAsParent)
{
    ComPtr<IDispatch> parent;
    ASSERT_EQ(client_->get_accParent(parent.GetAddressOf()), S_OK);
    // The system's object for the window itself.
    ComPtr<IOleWindow> frame;
    ASSERT_EQ(parent.As(&frame), S_OK);
    HWND window = nullptr;
    ASSERT_EQ(frame->GetWindow(&window), S_OK);
    EXPECT_EQ(window, window_->Window());
}

TEST_F(MsaaBridge, AnswersOnlyForTheClientArea)
{
    EXPECT_FALSE(window_->Bridge().AnswerGetObject(0, static_cast<LPARAM>(OBJID_WINDOW)).has_value());
    EXPECT_FALSE(window_->Bridge().AnswerGetObject(0, static_cast<LPARAM>(OBJID_CARET)).has_value());
    // The id as a 32-bit value, its sign not extended, as a 64-bit
    // WM_GETOBJECT may carry it.
    const LPARAM unextended = static_cast<LPARAM>(static_cast<DWORD>(OBJID_CLIENT));
    const auto answer = window_->Bridge().AnswerGetObject(0, unextended);
    ASSERT_TRUE(answer.has_value());
    ComPtr<IAccessible> object;
    EXPECT_EQ(ObjectFromLresult(*answer, __uuidof(IAccessible), 0, reinterpret_cast<void**>(object.GetAddressOf())),
              S_OK);
}

// The events a screen reader hears from the window, in this process.
std::vector<std::pair<DWORD, LONG>> heard;

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT)
        heard.emplace_back(event, child);
}

TEST_F(MsaaBridge, AnnouncesNameChangesAndTheLiveItemAsLive)
{
    constexpr DWORD kLiveRegionChanged = 0x8019;
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, kLiveRegionChanged, nullptr, &Hear,
                                               GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    heard.clear();
    window_->Bridge().NameChanged(1); // the answer
    window_->Bridge().NameChanged(2); // the verdict, a live item
    window_->Bridge().NameChanged(2); // the same verdict again: read out again
    window_->Bridge().NameChanged(9); // no item: nothing
    window_->Bridge().NameChanged(0); // the last, to know the others have come
    for (int i = 0; i < 50 && heard.size() < 6; ++i) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(10);
    }
    UnhookWinEvent(hook);
    const std::vector<std::pair<DWORD, LONG>> expected{
        {EVENT_OBJECT_NAMECHANGE, 2}, {EVENT_OBJECT_NAMECHANGE, 3}, {kLiveRegionChanged, 3},
        {EVENT_OBJECT_NAMECHANGE, 3}, {kLiveRegionChanged, 3},      {EVENT_OBJECT_NAMECHANGE, 1}};
    EXPECT_EQ(heard, expected);
}

bool Disconnected(HRESULT hr)
{
    return hr == CO_E_OBJNOTCONNECTED || hr == RPC_E_DISCONNECTED;
}

TEST_F(MsaaBridge, OutlivesTheWindowAnsweringOnlyThatItIsDisconnected)
{
    DestroyWindow(window_->Window());
    ASSERT_EQ(window_->Window(), nullptr);
    long count = 5;
    EXPECT_TRUE(Disconnected(client_->get_accChildCount(&count)));
    BSTR text = nullptr;
    EXPECT_TRUE(Disconnected(client_->get_accName(ChildVariant(1), &text)));
    EXPECT_EQ(text, nullptr);
    EXPECT_TRUE(Disconnected(client_->accDoDefaultAction(ChildVariant(4))));
    VARIANT hit;
    EXPECT_TRUE(Disconnected(client_->accHitTest(kWindowLeft + 15, kWindowTop + 15, &hit)));
    EXPECT_TRUE(window_->pressed.empty());
    // Announcing after the window went does nothing.
    window_->Bridge().NameChanged(1);
}

TEST_F(MsaaBridge, SurvivesAPressThatClosesTheWindow)
{
    window_->closesOnPress = true;
    EXPECT_EQ(client_->accDoDefaultAction(ChildVariant(4)), S_OK);
    EXPECT_EQ(window_->Window(), nullptr);
    long count = 5;
    EXPECT_TRUE(Disconnected(client_->get_accChildCount(&count)));
}

} // namespace
