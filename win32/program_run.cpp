#include "program_run.h"

#include "Unit1.h"
#include "application_title.h"

#include <string>

namespace {

void SayNoWindow(DWORD error)
{
    std::wstring text = L"Не удалось открыть окно программы.";
    // The code is for whoever looks after the machine.
    if (error != 0)
        text += L" Код ошибки Windows: " + std::to_wstring(error) + L".";
    MessageBoxW(nullptr, text.c_str(), ApplicationTitle().c_str(), MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

} // namespace

int RunProgram(HINSTANCE instance, int showCommand)
{
    TForm1 form(instance);
    if (form.Window() == nullptr) {
        SayNoWindow(GetLastError());
        return 1;
    }
    form.Show(showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
