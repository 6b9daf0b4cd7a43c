// The program's window, built from the same library as delenie.exe, that
// also writes to its standard output what a screen reader would read of each
// control, the exercise line's labels each by itself: after every message,
// each control whose name or place changed, as one line
//   item <index> <role> <left> <top> <right> <bottom> <description>|<name>
// in UTF-8. The end-to-end tests read the exercise from these lines and click
// the window from the X side.

#include "Unit1.h"
#include "wide_text.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Line(std::size_t index, const TAccessibleItem& item)
{
    const char* role = item.role == TAccessibleItem::TRole::PushButton ? "button" : "text";
    const RECT& r = item.clientRect;
    return "item " + std::to_string(index) + " " + role + " " + std::to_string(r.left) + " " + std::to_string(r.top) +
           " " + std::to_string(r.right) + " " + std::to_string(r.bottom) + " " + Narrow(item.description) + "|" +
           Narrow(item.name) + "\n";
}

// Writes the lines that differ from the last ones written.
void WriteChanges(const TScreenReaderSource& source, std::vector<std::string>& written)
{
    written.resize(source.ControlCount());
    std::string changes;
    for (std::size_t i = 0; i < source.ControlCount(); ++i) {
        std::string line = Line(i, source.Control(i));
        if (line != written[i]) {
            changes += line;
            written[i] = std::move(line);
        }
    }
    if (changes.empty())
        return;
    std::fputs(changes.c_str(), stdout);
    std::fflush(stdout);
}

} // namespace

int main()
{
    TForm1 form(GetModuleHandleW(nullptr));
    form.Show(SW_SHOWNORMAL);
    std::vector<std::string> written;
    WriteChanges(form.ScreenReader(), written);
    std::fputs("shown\n", stdout);
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        if (form.Window() != nullptr)
            WriteChanges(form.ScreenReader(), written);
    }
    std::fputs("closed\n", stdout);
    return 0;
}
