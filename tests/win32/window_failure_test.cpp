// A window the system refuses to make: the program says so in a message box
// and ends with a code that is not 0, instead of running its message loop
// for ever with nothing on the screen. The window's class is taken first by
// one whose windows refuse to be created, as a failing CreateWindowExW does.

#include "application_title.h"
#include "program_run.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <string>

namespace {

constexpr wchar_t kFormClass[] = L"TForm1";

LRESULT CALLBACK RefuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        return FALSE;
    return DefWindowProcW(window, message, wParam, lParam);
}

// Finds the program's message box, keeps its text and presses its button;
// failing that within the time, ends the program's message loop so that the
// test ends and fails rather than hanging.
class MessageBoxWatch {
public:
    explicit MessageBoxWatch(DWORD programThread)
        : programThread_(programThread)
        , thread_(CreateThread(nullptr, 0, &MessageBoxWatch::Run, this, 0, nullptr))
    {
    }
    ~MessageBoxWatch() { Join(); }
    MessageBoxWatch(const MessageBoxWatch&) = delete;
    MessageBoxWatch& operator=(const MessageBoxWatch&) = delete;

    bool Started() const { return thread_ != nullptr; }

    // Once the watch is over.
    std::wstring Text()
    {
        Join();
        return text_;
    }

private:
    static DWORD WINAPI Run(void* watch)
    {
        static_cast<MessageBoxWatch*>(watch)->Watch();
        return 0;
    }

    void Join()
    {
        if (thread_ == nullptr)
            return;
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }

    void Watch()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp) {
            const HWND box = FindWindowW(L"#32770", ApplicationTitle().c_str());
            if (box != nullptr) {
                wchar_t text[512]{};
                // The message box's text is its static control 0xFFFF.
                GetDlgItemTextW(box, 0xFFFF, text, static_cast<int>(std::size(text)));
                text_ = text;
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(50);
        }
        PostThreadMessageW(programThread_, WM_QUIT, 0, 0);
    }

    DWORD programThread_;
    std::wstring text_;
    HANDLE thread_;
};

TEST(WindowFailure, IsShownInAMessageBoxAndEndsWithCodeOne)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    UnregisterClassW(kFormClass, instance); // left by an earlier test
    WNDCLASSEXW refusing{};
    refusing.cbSize = sizeof(refusing);
    refusing.lpfnWndProc = RefuseCreation;
    refusing.hInstance = instance;
    refusing.lpszClassName = kFormClass;
    ASSERT_NE(RegisterClassExW(&refusing), 0);

    int code = -1;
    std::wstring text;
    {
        MessageBoxWatch watch(GetCurrentThreadId());
        ASSERT_TRUE(watch.Started());
        code = RunProgram(instance, SW_SHOWNORMAL);
        text = watch.Text();
    }
    UnregisterClassW(kFormClass, instance);

    EXPECT_EQ(code, 1);
    EXPECT_EQ(text.rfind(L"Не удалось открыть окно программы.", 0), 0U)
        << "the message box read \"" << std::string(text.begin(), text.end()) << "\"";
}

} // namespace
