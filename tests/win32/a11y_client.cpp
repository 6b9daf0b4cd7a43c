// A screen reader's view of the running program, from another process:
// finds the program's window, asks it for its client's MSAA object with
// AccessibleObjectFromWindow, reads the board's texts and presses the buttons
// through their default actions, as Narrator and NVDA do.
//
// Command line (every mode waits up to 20 s for the window; exit code 0 on
// success, 1 with a message on stderr when a check fails, 2 on bad usage):
//   a11y_client.exe [options] read          prints the five board texts as UTF-8
//                                 lines in this order: dividend, operator,
//                                 divisor, answer, verdict (an empty text gives
//                                 an empty line), as shown: the first four read
//                                 back from the one phrase the exercise line is
//                                 named by, the verdict from its label's words
//   a11y_client.exe [options] press NAME... presses the buttons of those
//                                 accessible names ("7", "запятая", "Проверка",
//                                 "BSpase, стереть последний знак", ...); from a Linux
//                                 shell under Wine, NAME is given in UTF-8
//   a11y_client.exe [options] hear-start    the first question to the window,
//                                 listened to from before it is asked: the
//                                 window then says its exercise, once, and
//                                 nothing more until «Проверка», pressed next,
//                                 says "ошибка"; then "Выход" ends the program
//   a11y_client.exe [options] check ANSWER  the window reads by its heading;
//                                 its children come in the form's reading order,
//                                 each read by the form's name for it (the comma
//                                 key by its own), the exercise line as one
//                                 child where it begins, read by one phrase in
//                                 reading order («61 запятая 08 разделить на 4
//                                 равно», no description between its parts,
//                                 which its description names in order), then
//                                 the unseen announcement; each key renames the
//                                 line once, to end with the answer so far; every button has the
//                                 default action "Нажать" and stands where the
//                                 form puts it at the screen's scale; hit tests
//                                 find the buttons; a wrong answer reads
//                                 "ошибка", the right one (ANSWER, which the test
//                                 works out from the texts read first) reads
//                                 "верно";
//                                 every press (a repeated check too) raises one
//                                 live-region event on the announcement, which
//                                 then says the answer so far, the verdict, or
//                                 after "Далее" the new exercise; then "Выход"
//                                 ends the program and the object still held
//                                 answers only with errors; prints what it
//                                 solved and the scale it checked at
// Options:
//   --class NAME   the window's class (default TForm1)
//   --start EXE    starts EXE and uses its window, not any window of the
//                  class; check then also wants EXE to end with exit code 0,
//                  the other modes end it when they are done

#include "accessibility/child_id.h"
#include "delenie/form_definition.h"
#include "delenie/spoken_text.h"
#include "wide_text.h"

#include <windows.h>
#include <oleacc.h>
#include <shellapi.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

struct TCheckFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Check(bool condition, const std::string& what)
{
    if (!condition)
        throw TCheckFailed(what);
}

std::string Hex(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(hr));
    return text;
}

// A BSTR freed when it goes.
class TBstr {
public:
    TBstr() = default;
    ~TBstr() { SysFreeString(value_); }
    TBstr(const TBstr&) = delete;
    TBstr& operator=(const TBstr&) = delete;
    BSTR* Out() { return &value_; }
    std::wstring Text() const { return value_ != nullptr ? std::wstring(value_, SysStringLen(value_)) : L""; }

private:
    BSTR value_ = nullptr;
};

// COM on this thread, which also pumps the WinEvents it listens to.
class TComThread {
public:
    TComThread() { Check(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)), "COM did not start"); }
    ~TComThread() { CoUninitialize(); }
    TComThread(const TComThread&) = delete;
    TComThread& operator=(const TComThread&) = delete;
};

// The process that owns the window, when this client started it.
class TStartedProgram {
public:
    explicit TStartedProgram(const std::wstring& path)
    {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring commandLine = L"\"" + path + L"\"";
        Check(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process_) != 0,
              "cannot start " + Narrow(path));
        CloseHandle(process_.hThread);
    }
    ~TStartedProgram()
    {
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
    }
    TStartedProgram(const TStartedProgram&) = delete;
    TStartedProgram& operator=(const TStartedProgram&) = delete;

    DWORD Id() const { return process_.dwProcessId; }

    // The exit code once the program has ended, or nothing if it runs on.
    std::optional<DWORD> WaitForExit(DWORD milliseconds) const
    {
        if (WaitForSingleObject(process_.hProcess, milliseconds) != WAIT_OBJECT_0)
            return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(process_.hProcess, &code);
        return code;
    }

private:
    PROCESS_INFORMATION process_{};
};

struct TWindowSearch {
    const std::wstring* windowClass;
    std::optional<DWORD> process;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM context)
{
    auto& search = *reinterpret_cast<TWindowSearch*>(context);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (IsWindowVisible(window) && *search.windowClass == className && (!search.process || *search.process == owner)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The visible top-level window of that class, of that process if given.
HWND WaitForWindow(const std::wstring& windowClass, std::optional<DWORD> process)
{
    for (int attempt = 0; attempt < 200; ++attempt) {
        TWindowSearch search{&windowClass, process, nullptr};
        EnumWindows(&MatchWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr)
            return search.found;
        Sleep(100);
    }
    throw TCheckFailed("no visible window of class " + Narrow(windowClass));
}

// One child element of the client object as last read.
struct TElement {
    long id;
    std::wstring name;
    std::wstring description;
    long role;
    long state;
    RECT screen;
};

class TBoardReader {
public:
    explicit TBoardReader(HWND window) : window_(window)
    {
        const HRESULT hr = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                      reinterpret_cast<void**>(client_.GetAddressOf()));
        Check(SUCCEEDED(hr) && client_, "AccessibleObjectFromWindow failed: " + Hex(hr));
    }

    IAccessible& Client() const { return *client_.Get(); }
    HWND Window() const { return window_; }

    std::vector<TElement> Elements() const
    {
        long count = 0;
        HRESULT hr = client_->get_accChildCount(&count);
        Check(SUCCEEDED(hr), "get_accChildCount failed: " + Hex(hr));
        std::vector<TElement> elements;
        for (long id = 1; id <= count; ++id) {
            ComPtr<IDispatch> object;
            hr = client_->get_accChild(ChildVariant(id), object.GetAddressOf());
            Check(hr == S_FALSE && !object, "child " + std::to_string(id) + " is not a simple element");
            TElement element{id, Name(id), Description(id), 0, 0, {}};
            VARIANT value;
            VariantInit(&value);
            hr = client_->get_accRole(ChildVariant(id), &value);
            Check(hr == S_OK && value.vt == VT_I4, "no role for child " + std::to_string(id));
            element.role = value.lVal;
            hr = client_->get_accState(ChildVariant(id), &value);
            Check(hr == S_OK && value.vt == VT_I4, "no state for child " + std::to_string(id));
            element.state = value.lVal;
            long left = 0, top = 0, width = 0, height = 0;
            hr = client_->accLocation(&left, &top, &width, &height, ChildVariant(id));
            Check(hr == S_OK, "no location for child " + std::to_string(id));
            element.screen = {left, top, left + width, top + height};
            elements.push_back(element);
        }
        return elements;
    }

    std::wstring Name(long id) const
    {
        TBstr name;
        const HRESULT hr = client_->get_accName(ChildVariant(id), name.Out());
        Check(SUCCEEDED(hr), "get_accName failed: " + Hex(hr));
        return name.Text();
    }

    RECT Location(long id) const
    {
        long left = 0, top = 0, width = 0, height = 0;
        const HRESULT hr = client_->accLocation(&left, &top, &width, &height, ChildVariant(id));
        Check(hr == S_OK, "no location for child " + std::to_string(id) + ": " + Hex(hr));
        return {left, top, left + width, top + height};
    }

    std::wstring Description(long id) const
    {
        TBstr text;
        const HRESULT hr = client_->get_accDescription(ChildVariant(id), text.Out());
        Check(SUCCEEDED(hr), "get_accDescription failed: " + Hex(hr));
        return text.Text();
    }

    // The current text of the label described so.
    std::wstring Label(std::string_view description) const
    {
        return Name(LabelId(description));
    }

    long LabelId(std::string_view description) const
    {
        Index();
        const auto found = labels_.find(description);
        Check(found != labels_.end(), "no label described as " + std::string(description));
        return found->second;
    }

    long ButtonId(std::string_view name) const
    {
        Index();
        const auto found = buttons_.find(name);
        Check(found != buttons_.end(), "no button named " + std::string(name));
        return found->second;
    }

    void Press(std::string_view name) const
    {
        const HRESULT hr = client_->accDoDefaultAction(ChildVariant(ButtonId(name)));
        Check(hr == S_OK, "pressing " + std::string(name) + " failed: " + Hex(hr));
    }

private:
    // The child ids of the labels by description and of the buttons by name:
    // the list of children never changes while the window lives.
    void Index() const
    {
        if (indexed_)
            return;
        for (const TElement& element : Elements()) {
            if (element.role == ROLE_SYSTEM_STATICTEXT && !element.description.empty())
                labels_.emplace(Narrow(element.description), element.id);
            if (element.role == ROLE_SYSTEM_PUSHBUTTON)
                buttons_.emplace(Narrow(element.name), element.id);
        }
        indexed_ = true;
    }

    HWND window_;
    ComPtr<IAccessible> client_;
    mutable bool indexed_ = false;
    mutable std::map<std::string, long, std::less<>> labels_;
    mutable std::map<std::string, long, std::less<>> buttons_;
};

// What a label of the form shows, told apart by its description.
std::string_view DescriptionOf(delenie::form::TBoardText text)
{
    for (const auto& control : delenie::form::kControls)
        if (control.shows == text)
            return control.accessibleDescription;
    throw TCheckFailed("the form has no label for a board text");
}

std::string ButtonName(const delenie::form::TControlDef& control)
{
    return std::string(control.accessibleName.empty() ? control.caption : control.accessibleName);
}

std::string NameOfButton(delenie::form::TClick click)
{
    for (const auto& control : delenie::form::kControls)
        if (control.click == click)
            return ButtonName(control);
    throw TCheckFailed("the form has no such button");
}

using delenie::form::TBoardText;
using delenie::form::TClick;

const std::vector<TBoardText> kReadOrder{TBoardText::Dividend, TBoardText::Operator, TBoardText::Divisor,
                                         TBoardText::Answer, TBoardText::Verdict};


// The name changes and live-region events the window raises, in the order
// they arrive from its WinEvents.
class TEventListener {
public:
    // Raised for an item whose name is to be read out wherever the reader is.
    static constexpr DWORD kLiveRegionChanged = 0x8019;

    explicit TEventListener(HWND window)
    {
        window_ = window;
        heard_.clear();
        hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, kLiveRegionChanged, nullptr, &OnEvent, 0, 0,
                                WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
        Check(hook_ != nullptr, "SetWinEventHook failed");
    }
    ~TEventListener()
    {
        UnhookWinEvent(hook_);
        window_ = nullptr;
    }
    TEventListener(const TEventListener&) = delete;
    TEventListener& operator=(const TEventListener&) = delete;

    // The children of that event heard so far.
    std::vector<long> Heard(DWORD event) const
    {
        std::vector<long> children;
        for (const auto& [kind, child] : heard_)
            if (kind == event)
                children.push_back(child);
        return children;
    }

    // Pumps this thread's messages, which bring the events, until that many
    // live-region events have arrived (20 s at most).
    void WaitForLive(std::size_t count, const std::string& what) const
    {
        const DWORD start = GetTickCount();
        while (Heard(kLiveRegionChanged).size() < count && GetTickCount() - start < 20000) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
        }
        Check(Heard(kLiveRegionChanged).size() >= count, what + " was not raised for the screen reader");
    }

private:
    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
    {
        if (window == window_ && object == OBJID_CLIENT && (event == EVENT_OBJECT_NAMECHANGE || event == kLiveRegionChanged))
            heard_.emplace_back(event, child);
    }

    // WinEvent callbacks carry no context: one listener at a time.
    static inline HWND window_ = nullptr;
    static inline std::vector<std::pair<DWORD, long>> heard_;
    HWINEVENTHOOK hook_;
};

// What a label shows, from the words it reads by: the window says a
// number's comma as «запятая» and «=» as «равно» («61 запятая 08», «4 равно»
// for «61,08», «4 = »).
std::string ShownText(const std::string& spoken)
{
    std::string shown;
    std::size_t begin = 0;
    while (begin < spoken.size()) {
        std::size_t end = spoken.find(' ', begin);
        if (end == std::string::npos)
            end = spoken.size();
        const std::string word = spoken.substr(begin, end - begin);
        if (word == "запятая")
            shown += ',';
        else if (word == "равно")
            shown += " = ";
        else
            shown += (shown.empty() || shown.back() == ',' || shown.back() == ' ' ? "" : " ") + word;
        begin = end + 1;
    }
    return shown;
}

void CheckButtons(const TBoardReader& board)
{
    std::set<std::wstring> expected;
    for (const auto& control : delenie::form::kControls)
        if (control.kind == delenie::form::TControlKind::SpeedButton)
            expected.insert(Widen(ButtonName(control)));
    std::set<std::wstring> found;
    for (const TElement& element : board.Elements()) {
        if (element.role != ROLE_SYSTEM_PUSHBUTTON) {
            Check(element.role == ROLE_SYSTEM_STATICTEXT, "a child with role " + std::to_string(element.role));
            Check((element.state & STATE_SYSTEM_READONLY) != 0, "label " + Narrow(element.name) + " is not read-only");
            continue;
        }
        const std::string name = Narrow(element.name);
        Check(!element.name.empty(), "a button without a name");
        Check(found.insert(element.name).second, "two buttons named " + name);
        TBstr action;
        Check(board.Client().get_accDefaultAction(ChildVariant(element.id), action.Out()) == S_OK &&
                  action.Text() == L"Нажать",
              "button " + name + " has no default action");
        Check((element.state & (STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE)) == 0,
              "button " + name + " has state " + Hex(element.state));
        // Hit-testing its centre finds the button itself.
        const long x = (element.screen.left + element.screen.right) / 2;
        const long y = (element.screen.top + element.screen.bottom) / 2;
        VARIANT hit;
        VariantInit(&hit);
        Check(board.Client().accHitTest(x, y, &hit) == S_OK && hit.vt == VT_I4 && hit.lVal == element.id,
              "hit test at the centre of " + name + " missed it");
    }
    Check(found == expected, "the buttons are not the form's " + std::to_string(expected.size()));
}

// Every button stands where the form puts it, in screen pixels at the
// screen's scale; the scale, in dots per inch, is returned.
int CheckPlaces(const TBoardReader& board)
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    RECT window{};
    GetWindowRect(board.Window(), &window);
    for (const auto& control : delenie::form::kControls) {
        if (control.kind != delenie::form::TControlKind::SpeedButton)
            continue;
        const long id = board.ButtonId(ButtonName(control));
        long left = 0, top = 0, width = 0, height = 0;
        Check(board.Client().accLocation(&left, &top, &width, &height, ChildVariant(id)) == S_OK, "no location");
        const auto scaled = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
        const long wantLeft = window.left + scaled(control.place.left);
        const long wantTop = window.top + scaled(control.place.top);
        const auto withinAPixel = [](long a, long b) { return a - b <= 1 && b - a <= 1; };
        Check(withinAPixel(left, wantLeft) && withinAPixel(top, wantTop) && withinAPixel(width, scaled(control.place.width)) &&
                  withinAPixel(height, scaled(control.place.height)),
              "button " + ButtonName(control) + " at " + std::to_string(left) + "," + std::to_string(top) + " " +
                  std::to_string(width) + "x" + std::to_string(height) + ", the form puts it at " +
                  std::to_string(wantLeft) + "," + std::to_string(wantTop) + " at " + std::to_string(dpi) + " dpi");
    }
    return dpi;
}

const delenie::form::TControlDef& ControlShowing(TBoardText text)
{
    for (const auto& control : delenie::form::kControls)
        if (control.shows == text)
            return control;
    throw TCheckFailed("the form has no label for a board text");
}

bool InExerciseLine(std::string_view name)
{
    const auto& line = delenie::form::kExerciseLine;
    return std::find(line.begin(), line.end(), name) != line.end();
}

// The exercise line is one child, where its first label stands in the
// reading order, the labels after it in the line none: its child id.
long LineId()
{
    long id = 0;
    for (const std::string_view name : delenie::form::kReadingOrder) {
        if (!InExerciseLine(name) || name == delenie::form::kExerciseLine.front())
            ++id;
        if (name == delenie::form::kExerciseLine.front())
            return id;
    }
    throw TCheckFailed("the reading order has no exercise line");
}

// The exercise line's labels as shown, read back from the phrase the line
// reads by: «61 запятая 08 разделить на 4 равно 15 запятая 2» shows «61,08»,
// the division sign (read by its name), «4 = » and «15,2».
struct TShownLine {
    std::string dividend, sign, divisor, answer;
};

TShownLine ShownLine(const std::string& phrase)
{
    TShownLine line;
    if (phrase.empty())
        return line;
    const std::string shown = ShownText(phrase);
    const std::string sign(ControlShowing(TBoardText::Operator).accessibleName);
    const std::size_t at = shown.find(" " + sign + " ");
    const std::size_t equals = shown.find(" = ", at == std::string::npos ? 0 : at);
    Check(at != std::string::npos && equals != std::string::npos,
          "the exercise line reads \"" + phrase + "\", not dividend, sign, divisor, «равно», answer");
    line.dividend = shown.substr(0, at);
    line.sign = sign;
    line.divisor = shown.substr(at + sign.size() + 2, equals + 3 - (at + sign.size() + 2));
    line.answer = shown.substr(equals + 3);
    return line;
}

// The words the exercise line reads by.
std::string Phrase(const TBoardReader& board)
{
    return Narrow(board.Name(LineId()));
}

// A board text as shown: the line's from its phrase, the verdict from its label.
std::string Text(const TBoardReader& board, TBoardText text)
{
    if (text == TBoardText::Verdict)
        return ShownText(Narrow(board.Label(DescriptionOf(text))));
    const TShownLine line = ShownLine(Phrase(board));
    switch (text) {
    case TBoardText::Dividend:
        return line.dividend;
    case TBoardText::Operator:
        return line.sign;
    case TBoardText::Divisor:
        return line.divisor;
    case TBoardText::Answer:
        return line.answer;
    default:
        throw TCheckFailed("the window shows no such board text");
    }
}

void Read(const TBoardReader& board)
{
    for (const TBoardText text : kReadOrder) {
        const std::string line = Text(board, text) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    std::fflush(stdout);
}

const delenie::form::TControlDef& ButtonFor(TClick click)
{
    for (const auto& control : delenie::form::kControls)
        if (control.click == click)
            return control;
    throw TCheckFailed("the form has no such button");
}

// The exercise line is one static text where its first label begins, read
// by one phrase in reading order: the dividend with its comma said, the
// division sign by its name, the divisor, «равно», the answer so far, with
// no description between them; what each part is comes as the child's
// description, in the line's order.
void CheckExerciseLine(const TBoardReader& board, const TElement& line, int dpi)
{
    const std::string phrase = Narrow(line.name);
    const std::string where = "the exercise line (child " + std::to_string(line.id) + ")";
    Check(line.role == ROLE_SYSTEM_STATICTEXT, where + " has role " + std::to_string(line.role));
    const TShownLine shown = ShownLine(phrase);
    Check(!shown.dividend.empty() && !shown.divisor.empty(), where + " reads \"" + phrase + "\"");
    Check(phrase == delenie::form::SpokenText(shown.dividend + " : " + shown.divisor + shown.answer),
          where + " reads \"" + phrase + "\", not in words in reading order");
    Check(phrase.find(',') == std::string::npos, where + " reads a bare comma: \"" + phrase + "\"");
    const std::string description = Narrow(line.description);
    std::size_t from = 0;
    for (const std::string_view name : delenie::form::kExerciseLine) {
        const std::string part(delenie::form::FindControl(name)->accessibleDescription);
        Check(phrase.find(part) == std::string::npos, where + " has \"" + part + "\" wedged in: \"" + phrase + "\"");
        const std::size_t at = description.find(part, from);
        Check(at != std::string::npos, where + " is described as \"" + description + "\", without " + part);
        from = at + part.size();
    }
    // It stands where the line begins and its highest label's top is, at
    // the screen's scale.
    RECT window{};
    GetWindowRect(board.Window(), &window);
    int top = delenie::form::FindControl(delenie::form::kExerciseLine.front())->place.top;
    for (const std::string_view name : delenie::form::kExerciseLine)
        top = std::min(top, delenie::form::FindControl(name)->place.top);
    const int left = delenie::form::FindControl(delenie::form::kExerciseLine.front())->place.left;
    const auto withinAPixel = [](long a, long b) { return a - b <= 1 && b - a <= 1; };
    Check(withinAPixel(line.screen.left, window.left + MulDiv(left, dpi, 96)) &&
              withinAPixel(line.screen.top, window.top + MulDiv(top, dpi, 96)) && line.screen.right > line.screen.left,
          where + " stands at " + std::to_string(line.screen.left) + "," + std::to_string(line.screen.top) +
              ", not where the line begins at " + std::to_string(dpi) + " dpi");
    // And a pointer on the division sign finds it, no part by itself.
    VARIANT hit;
    VariantInit(&hit);
    const long x = (line.screen.left + line.screen.right) / 2;
    const long y = (line.screen.top + line.screen.bottom) / 2;
    Check(board.Client().accHitTest(x, y, &hit) == S_OK && hit.vt == VT_I4 && hit.lVal == line.id,
          "a hit test at the centre of the exercise line missed it");
}

// The window reads by its heading, its children come in the form's reading
// order, each read by the name the form gives it for the ear, the exercise
// line as one, and the last child, seen nowhere, carries the announcements;
// its id is returned.
long CheckReadingOrder(const TBoardReader& board, int dpi)
{
    TBstr windowName;
    board.Client().get_accName(ChildVariant(CHILDID_SELF), windowName.Out());
    Check(windowName.Text() == Widen(delenie::form::kAccessibleWindowName),
          "the window reads as \"" + Narrow(windowName.Text()) + "\", not by its heading");
    const delenie::form::TControlDef& comma = ButtonFor(TClick::Comma);
    Check(!comma.accessibleName.empty() && comma.accessibleName != comma.caption,
          "the comma key has no name of its own: its caption is read as a pause");

    std::vector<std::string_view> order;
    for (const std::string_view name : delenie::form::kReadingOrder)
        if (!InExerciseLine(name) || name == delenie::form::kExerciseLine.front())
            order.push_back(name);
    const std::vector<TElement> elements = board.Elements();
    Check(elements.size() == order.size() + 1, std::to_string(elements.size()) + " children, the form reads " +
                                                   std::to_string(order.size()) + " and one announcement");
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto control = delenie::form::FindControl(order[i]);
        Check(control.has_value(), "the reading order names no control " + std::string(order[i]));
        const TElement& element = elements[i];
        if (InExerciseLine(order[i])) {
            Check(element.id == LineId(), "the exercise line is child " + std::to_string(element.id));
            CheckExerciseLine(board, element, dpi);
            continue;
        }
        const std::string where = "child " + std::to_string(element.id) + " (" + std::string(order[i]) + ")";
        const bool button = control->kind == delenie::form::TControlKind::SpeedButton;
        Check(element.role == (button ? ROLE_SYSTEM_PUSHBUTTON : ROLE_SYSTEM_STATICTEXT),
              where + " has role " + std::to_string(element.role));
        Check(Narrow(element.description) == control->accessibleDescription,
              where + " is described as \"" + Narrow(element.description) + "\"");
        // A control named for the ear reads by that name; a fixed text by
        // its caption; a board text changes and is checked where it does.
        std::string name(control->accessibleName);
        if (name.empty() && (button || control->shows == TBoardText::None))
            name = control->caption;
        Check(name.empty() || Narrow(element.name) == name,
              where + " reads \"" + Narrow(element.name) + "\", not \"" + name + "\"");
    }
    const TElement& announcement = elements.back();
    Check(announcement.role == ROLE_SYSTEM_STATICTEXT && (announcement.state & STATE_SYSTEM_INVISIBLE) != 0,
          "the last child is no unseen text to carry the announcements");
    std::printf("the window reads \"%s\", %zu children in reading order, the exercise line as one: \"%s\", "
                "described \"%s\"; the comma key reads \"%s\"\n",
                std::string(delenie::form::kAccessibleWindowName).c_str(), order.size(), Phrase(board).c_str(),
                Narrow(board.Description(LineId())).c_str(), std::string(comma.accessibleName).c_str());
    return announcement.id;
}

// Presses buttons as a screen reader's user does and hears, after each
// press, what the window raises for the screen reader to say: one
// live-region event, on the announcement, whose name is the speech.
class TSpeech {
public:
    TSpeech(const TBoardReader& board, long announcement)
        : board_(board), events_(board.Window()), announcement_(announcement)
    {
    }

    // What the window says after that button.
    std::string Press(const std::string& button)
    {
        board_.Press(button);
        events_.WaitForLive(++presses_, "pressing " + button);
        return Narrow(board_.Name(announcement_));
    }

    // Types the answer key by key; each key says the answer so far.
    void Type(const std::string& answer)
    {
        const std::string before = Text(board_, TBoardText::Answer);
        const std::size_t changes = NameChanges(LineId());
        long right = board_.Location(LineId()).right;
        for (std::size_t typed = 1; typed <= answer.size(); ++typed) {
            const char key = answer[typed - 1];
            const std::string said = Press(key == ',' ? ButtonName(ButtonFor(TClick::Comma)) : std::string(1, key));
            const std::string shown = Text(board_, TBoardText::Answer);
            Check(shown == before + answer.substr(0, typed), "typed " + answer.substr(0, typed) + ", the answer reads " + shown);
            // The answer so far, as the voice is to read it (the comma a word).
            const std::string spoken = delenie::form::SpokenNumber(shown);
            Check(said.size() > spoken.size() + 1 && said.ends_with(" " + spoken),
                  "typed " + answer.substr(0, typed) + ", the window says \"" + said + "\"");
            // Re-read, the line ends with it; its new name was raised once.
            Check(Phrase(board_).ends_with(" равно " + spoken),
                  "typed " + answer.substr(0, typed) + ", the line reads \"" + Phrase(board_) + "\"");
            Check(NameChanges(LineId()) == changes + typed, std::to_string(NameChanges(LineId()) - changes) +
                                                                " name changes of the line after " +
                                                                std::to_string(typed) + " keys");
            // It reaches to the answer's end, which each key moves right.
            const long reaches = board_.Location(LineId()).right;
            Check(reaches > right, "typed " + answer.substr(0, typed) + ", the line still ends at " + std::to_string(reaches));
            right = reaches;
        }
    }

    // One live-region event a press, every one on the announcement: nothing
    // is said twice, and no label speaks up besides it.
    void CheckOnePerPress() const
    {
        const std::vector<long> live = events_.Heard(TEventListener::kLiveRegionChanged);
        Check(live.size() == presses_,
              std::to_string(live.size()) + " live-region events for " + std::to_string(presses_) + " presses");
        for (const long child : live)
            Check(child == announcement_, "child " + std::to_string(child) + " raised a live-region event");
    }

    bool NameChangeHeard(long child) const { return NameChanges(child) > 0; }

    std::size_t NameChanges(long child) const
    {
        const std::vector<long> changed = events_.Heard(EVENT_OBJECT_NAMECHANGE);
        return static_cast<std::size_t>(std::count(changed.begin(), changed.end(), child));
    }

    std::size_t Presses() const { return presses_; }

private:
    const TBoardReader& board_;
    TEventListener events_;
    long announcement_;
    std::size_t presses_ = 0;
};

// The divisor's number in its label ("3 = ").
std::string DivisorNumber(const std::string& divisorText)
{
    return divisorText.substr(0, divisorText.find_first_not_of("0123456789"));
}

void CheckExit(const TBoardReader& board);

// The exercise on the labels as the window is to say it: the dividend with
// its comma a word, the division sign by its name, the divisor.
std::string SpokenExercise(const TBoardReader& board)
{
    return delenie::form::SpokenNumber(Text(board, TBoardText::Dividend)) + " " + Text(board, TBoardText::Operator) +
           " " + DivisorNumber(Text(board, TBoardText::Divisor));
}

// A screen reader that first comes to the window once it is shown, as NVDA
// does when it becomes the foreground window or when NVDA starts: the window
// raises one live-region event, on the announcement, which says the exercise.
// Nothing else is said at start: «Проверка», pressed next, raises the second
// event and none came in between.
void CheckStartSpeech(HWND window)
{
    const TEventListener events(window);
    const TBoardReader board(window);
    events.WaitForLive(1, "the window's start");
    const long announcement = board.Elements().back().id;
    const std::string said = Narrow(board.Name(announcement));
    const std::string exercise = SpokenExercise(board);
    Check(said == exercise, "at start the window says \"" + said + "\", not \"" + exercise + "\"");
    board.Press(NameOfButton(TClick::CheckAnswer));
    events.WaitForLive(2, "pressing Проверка after the start");
    const std::vector<long> live = events.Heard(TEventListener::kLiveRegionChanged);
    Check(live.size() == 2 && live[0] == announcement && live[1] == announcement,
          std::to_string(live.size()) + " live-region events for the start and one press");
    Check(Narrow(board.Name(announcement)) == "ошибка", "«Проверка» after the start says " + Narrow(board.Name(announcement)));
    std::printf("at start the window said \"%s\", once\n", said.c_str());
    CheckExit(board);
}

void CheckSolving(const TBoardReader& board, long announcement, const std::string& answer)
{
    const std::string dividend = Text(board, TBoardText::Dividend);
    const std::string divisor = Text(board, TBoardText::Divisor);
    // The division sign reads by its name for the ear, in the exercise
    // announced after «Далее» too; re-read, the line begins with the
    // dividend, its comma said as a word.
    const std::string sign(ControlShowing(TBoardText::Operator).accessibleName);
    Check(!sign.empty(), "the division sign has no name of its own");
    Check(Phrase(board).starts_with(delenie::form::SpokenNumber(dividend) + " " + sign + " "),
          "the dividend " + dividend + " is read \"" + Phrase(board) + "\"");
    Check(Text(board, TBoardText::Operator) == sign, "the operator reads " + Text(board, TBoardText::Operator));
    Check(Text(board, TBoardText::Answer).empty(), "the answer is not empty at the start");
    TSpeech speech(board, announcement);

    // A wrong answer first: the right one with a digit too many.
    speech.Type(answer + "9");
    const std::string check = NameOfButton(TClick::CheckAnswer);
    std::string said = speech.Press(check);
    Check(Text(board, TBoardText::Verdict) == "ошибка", "a wrong answer reads " + Text(board, TBoardText::Verdict));
    Check(said == "ошибка", "the check of a wrong answer says \"" + said + "\"");
    // The same verdict again is news as well: it is raised again.
    said = speech.Press(check);
    Check(said == "ошибка", "a repeated check of a wrong answer says \"" + said + "\"");
    said = speech.Press(NameOfButton(TClick::Backspace));
    Check(Text(board, TBoardText::Answer) == answer, "after erasing, the answer reads " + Text(board, TBoardText::Answer));
    Check(said.ends_with(" " + delenie::form::SpokenNumber(answer)), "after erasing, the window says \"" + said + "\"");
    said = speech.Press(check);
    Check(Text(board, TBoardText::Verdict) == "верно",
          dividend + " : " + divisor + answer + " reads " + Text(board, TBoardText::Verdict));
    Check(said == "верно", "the check of the right answer says \"" + said + "\"");
    Check(speech.NameChangeHeard(board.LabelId(DescriptionOf(TBoardText::Verdict))),
          "the verdict label's new text was not announced");

    said = speech.Press(NameOfButton(TClick::NextExercise));
    Check(Text(board, TBoardText::Answer).empty() && Text(board, TBoardText::Verdict).empty(),
          "a new exercise keeps the answer or the verdict");
    Check(!Text(board, TBoardText::Dividend).empty(), "the new exercise has no dividend");
    const std::string exercise = SpokenExercise(board);
    Check(said == exercise, "«Далее» says \"" + said + "\", not \"" + exercise + "\"");
    speech.CheckOnePerPress();
    std::printf("solved %s : %s%s through default actions\n", dividend.c_str(), divisor.c_str(), answer.c_str());
    std::printf("each of %zu presses announced once, the repeated «ошибка» too; «Далее» said \"%s\"\n",
                speech.Presses(), said.c_str());
}

bool IsDisconnected(HRESULT hr)
{
    // Disconnected while the program still runs (Wine: the interface's stub
    // is unknown), or its process gone.
    return hr == RPC_E_DISCONNECTED || hr == CO_E_OBJNOTCONNECTED || hr == RPC_E_SERVER_DIED ||
           hr == RPC_E_SERVER_DIED_DNE || hr == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE) ||
           hr == HRESULT_FROM_WIN32(RPC_S_CALL_FAILED) || hr == HRESULT_FROM_WIN32(RPC_S_UNKNOWN_IF);
}

// "Выход" through its default action ends the program; the object still held
// then answers with errors, never with stale texts or a crash.
void CheckExit(const TBoardReader& board)
{
    const HRESULT pressed = board.Client().accDoDefaultAction(ChildVariant(board.ButtonId(NameOfButton(TClick::Exit))));
    Check(pressed == S_OK || IsDisconnected(pressed), "pressing the exit button failed: " + Hex(pressed));
    for (int attempt = 0; attempt < 100 && IsWindow(board.Window()); ++attempt)
        Sleep(50);
    Check(!IsWindow(board.Window()), "the window is still there after the exit button");
    long count = -1;
    const HRESULT hr = board.Client().get_accChildCount(&count);
    Check(IsDisconnected(hr), "the closed window's object answered " + Hex(hr));
}

int Usage()
{
    std::fputs("usage: a11y_client.exe [--class NAME] [--start EXE] read | press NAME... | hear-start | check ANSWER\n",
               stderr);
    return 2;
}

} // namespace

int main()
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::wstring> args(argv + 1, argv + argc);
    LocalFree(argv);

    std::wstring windowClass = L"TForm1";
    std::optional<std::wstring> start;
    while (args.size() >= 2 && (args[0] == L"--class" || args[0] == L"--start")) {
        (args[0] == L"--class" ? windowClass : start.emplace()) = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty())
        return Usage();
    try {
        // Places are compared in the screen's own pixels.
        SetProcessDPIAware();
        const TComThread com;
        std::optional<TStartedProgram> program;
        if (start)
            program.emplace(*start);
        const HWND window = WaitForWindow(windowClass, program ? std::optional(program->Id()) : std::nullopt);
        if (args[0] == L"hear-start" && args.size() == 1) {
            // Listening before the first question to the window.
            CheckStartSpeech(window);
            if (program) {
                const auto code = program->WaitForExit(10000);
                Check(code.has_value() && *code == 0, "the program did not end with exit code 0");
            }
            return 0;
        }
        const TBoardReader board(window);
        if (args[0] == L"read" && args.size() == 1) {
            Read(board);
        } else if (args[0] == L"press" && args.size() >= 2) {
            for (std::size_t i = 1; i < args.size(); ++i)
                board.Press(Narrow(args[i]));
        } else if (args[0] == L"check" && args.size() == 2) {
            const int dpi = CheckPlaces(board);
            const long announcement = CheckReadingOrder(board, dpi);
            CheckButtons(board);
            CheckSolving(board, announcement, Narrow(args[1]));
            std::printf("buttons named, with their default action, in place at %d dpi\n", dpi);
            CheckExit(board);
            if (program) {
                const auto code = program->WaitForExit(10000);
                Check(code.has_value(), "the program runs on after the exit button");
                Check(*code == 0, "the program ended with exit code " + std::to_string(*code));
            }
        } else {
            return Usage();
        }
    } catch (const TCheckFailed& failure) {
        std::fprintf(stderr, "a11y_client: %s\n", failure.what());
        return 1;
    }
    return 0;
}
