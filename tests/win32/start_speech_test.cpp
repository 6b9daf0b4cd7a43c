// The program's window with its screen-reader support, read in this process
// as a screen reader reads it from another: the first exercise is raised
// once, whether the screen reader asked for the window before it was shown
// or only once it is.

#include "Unit1.h"
#include "wide_text.h"

#include "delenie/random_source.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <string>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

constexpr DWORD kLiveRegionChanged = 0x8019;

// The children of the live-region events heard, in order.
std::vector<LONG> live;

void CALLBACK HearLive(HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD)
{
    if (event == kLiveRegionChanged && object == OBJID_CLIENT)
        live.push_back(child);
}

class StartSpeech : public ::testing::Test {
protected:
    StartSpeech()
    {
        live.clear();
        hook_ = SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, nullptr, &HearLive, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT);
    }
    ~StartSpeech() override { UnhookWinEvent(hook_); }

    // The screen reader's first question to the window.
    ComPtr<IAccessible> Ask() const
    {
        ComPtr<IAccessible> client;
        AccessibleObjectFromWindow(form_.Window(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(client.GetAddressOf()));
        return client;
    }

    // Pumps this thread's messages, which bring the events and the window's
    // own, until that many live-region events have come (5 s at most).
    static void WaitForLive(std::size_t count)
    {
        for (int i = 0; i < 500 && live.size() < count; ++i) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            Sleep(10);
        }
    }

    std::size_t ItemNamed(const std::wstring& key) const
    {
        for (std::size_t i = 0; i < form_.ScreenReader().ItemCount(); ++i)
            if (form_.ScreenReader().Item(i).description == key || form_.ScreenReader().Item(i).name == key)
                return i;
        ADD_FAILURE() << "no item " << Narrow(key);
        return 0;
    }

    // A label of the exercise line, which a screen reader reads as one item.
    std::wstring Part(const std::wstring& description) const
    {
        for (std::size_t i = 0; i < form_.ScreenReader().ControlCount(); ++i)
            if (form_.ScreenReader().Control(i).description == description)
                return form_.ScreenReader().Control(i).name;
        ADD_FAILURE() << "no label " << Narrow(description);
        return {};
    }

    std::string Said() const { return Narrow(form_.ScreenReader().Item(form_.ScreenReader().ItemCount() - 1).name); }

    // The exercise as the labels show it; a label's name is in words already.
    std::string Exercise() const
    {
        const std::string divisor = Narrow(Part(L"делитель"));
        return Narrow(Part(L"делимое")) + " " + Narrow(Part(L"знак действия")) + " " +
               divisor.substr(0, divisor.find_first_not_of("0123456789"));
    }

    // The exercise is the first thing said, on the announcement; «Проверка»,
    // pressed next, is the second: nothing else came in between.
    void ExpectTheExerciseSaidOnce()
    {
        WaitForLive(1);
        ASSERT_EQ(live.size(), 1u) << "nothing was raised at start";
        const LONG announcement = static_cast<LONG>(form_.ScreenReader().ItemCount());
        EXPECT_EQ(live[0], announcement);
        EXPECT_EQ(Said(), Exercise());
        form_.ScreenReader().Press(ItemNamed(L"Проверка"));
        WaitForLive(2);
        EXPECT_EQ(live, (std::vector<LONG>{announcement, announcement}));
        EXPECT_EQ(Said(), "ошибка");
    }

    HWINEVENTHOOK hook_;
    delenie::TRandomSource draws_{7};
    TForm1 form_{GetModuleHandleW(nullptr), draws_};
};

TEST_F(StartSpeech, AScreenReaderAskingBeforeTheWindowIsShownHearsTheExerciseWhenItIs)
{
    const ComPtr<IAccessible> client = Ask();
    ASSERT_TRUE(client);
    form_.Show(SW_SHOWNOACTIVATE);
    ExpectTheExerciseSaidOnce();
}

TEST_F(StartSpeech, AScreenReaderAskingOnlyOnceTheWindowIsShownHearsTheExerciseThen)
{
    form_.Show(SW_SHOWNOACTIVATE);
    const ComPtr<IAccessible> client = Ask();
    ASSERT_TRUE(client);
    ExpectTheExerciseSaidOnce();
}

} // namespace
