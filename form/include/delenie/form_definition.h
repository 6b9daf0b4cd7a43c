#pragma once

// The window's form definition: every control's name, kind, place, size,
// font, caption and look, in painting order, with the window's own settings
// and the pictures it draws. Plain data, read by every window system; no
// toolkit type appears here. Places and sizes are pixels at 96 dots per inch,
// relative to the window's top-left corner. Texts are UTF-8.

#include "delenie/verdict_colour.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace delenie::form {

struct TRect {
    int left;
    int top;
    int width;
    int height;
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

enum class TControlKind { Picture, Label, Shape, SpeedButton };

// A face the design names; a window system that lacks it draws the nearest
// face it has.
struct TFontDef {
    std::string_view family;
    int characterHeight; // the em height in pixels, without internal leading
    bool bold = false;

    friend constexpr bool operator==(const TFontDef&, const TFontDef&) = default;
};

inline constexpr std::string_view kTimesNewRoman = "Times New Roman";
inline constexpr std::string_view kArial = "Arial";
inline constexpr std::string_view kArialUnicode = "Arial Unicode MS";

// The colour a label's text is drawn in.
enum class TTextColour {
    // Black: the card the texts stand on is a white picture whatever the
    // system's colours, so a High Contrast scheme's white text would vanish.
    WindowText,
    White,
    Verdict, // the board's verdict colour
};

enum class TTextAlign { Left, Centre };

// The board text a label shows after every operation, if any.
enum class TBoardText { None, Dividend, Operator, Divisor, Answer, Verdict };

// The handler a button's click is bound to.
enum class TClick {
    None,
    NextExercise, // Sbtn_dalClick
    CheckAnswer, // SpeedButton1Click
    Exit, // SpeedButton2Click
    Digit, // SB0Click to SB9Click: the key's caption is the digit
    Comma, // SB_zptClick
    Backspace, // SB_bsClick
};

struct TControlDef {
    std::string_view name;
    TControlKind kind;
    // An auto-size label takes the size of its text; its width and height
    // here are 0.
    TRect place;
    bool autoSize = false;
    // Laid out behind the control before it in the exercise line; its left
    // here is only where it stands until then.
    bool chained = false;
    // The designed caption, shown until the board gives the label a text.
    std::string_view caption = {};
    TFontDef font = {};
    TTextColour textColour = TTextColour::WindowText;
    TTextAlign align = TTextAlign::Left;
    // A label filled with kGreyText behind its text.
    bool greyFill = false;
    TBoardText shows = TBoardText::None;
    TClick click = TClick::None;
    // What a screen reader says: the name if not the caption or the text a
    // label shows (a lone "," is a pause to it, ":" nothing a pupil says),
    // and a description of what a label holds. A button's name begins with
    // its caption when that has letters or digits, so that a pupil who
    // works the window by voice can say what is written on the key.
    std::string_view accessibleName = {};
    std::string_view accessibleDescription = {};
};

// The window itself.
inline constexpr int kWindowWidth = 393;
inline constexpr int kWindowHeight = 612;
// Where the window stands on the screen, in screen pixels, whatever the scale.
inline constexpr int kScreenLeft = 120;
inline constexpr int kScreenTop = 40;
// The corner ellipse of the window's rounded region.
inline constexpr int kCornerEllipse = 25;

inline constexpr TRgb kWhite{255, 255, 255};
inline constexpr TRgb kBlack{0, 0, 0};
// The grey behind the title's white text: fixed, as the system's grey-text
// colour turns light in a High Contrast scheme. White on it reads at 5.2:1,
// more than the 4.5:1 text needs.
inline constexpr TRgb kGreyText{109, 109, 109};

// The frame round the exercise line: a rounded outline, its inside unpainted.
inline constexpr TRgb kFrameGrey{128, 128, 128};
inline constexpr int kFramePenWidth = 1;
inline constexpr int kFrameCornerEllipse = 13;

// The background card: white, with two rounded outlines in blue, the inner
// one set in on the right and at the bottom like a thin shadow.
struct TCardOutline {
    // The stroke's centre line, through the middle of the pixels from
    // column 1 to 391 for the outer outline: pixel n spans n to n + 1.
    double left;
    double top;
    double right;
    double bottom;
    double topLeftRadius;
    double topRightRadius;
    double bottomRightRadius;
    double bottomLeftRadius;
};
inline constexpr TRgb kCardBlue{96, 141, 200};
inline constexpr int kCardStroke = 3;
inline constexpr std::array<TCardOutline, 2> kCardOutlines{{
    {1.5, 1.5, 391.5, 610.5, 15.5, 15.5, 15.5, 20},
    {5.5, 1.5, 385.5, 606.5, 15.5, 15.5, 15.5, 10},
}};

// The parts of the card no outline reaches, in the form's pixels: the tall
// one between the straight sides, below the top corners and above the bottom
// ones; the wide one between the top and the bottom, right of the left
// corners and left of the right ones. A corner's arc lies within its radius
// of both its sides, and the stroke's smoothed edge within the stroke of its
// centre line. Whatever of the card lies in either is plain white.
struct TCardArea {
    double left;
    double top;
    double right;
    double bottom;
};
struct TCardPlainParts {
    TCardArea tall;
    TCardArea wide;
};
constexpr TCardPlainParts CardPlainParts()
{
    TCardPlainParts parts{{0, 0, kWindowWidth, kWindowHeight}, {0, 0, kWindowWidth, kWindowHeight}};
    const auto narrow = [](TCardArea& area, const TCardArea& within) {
        area = {std::max(area.left, within.left), std::max(area.top, within.top), std::min(area.right, within.right),
                std::min(area.bottom, within.bottom)};
    };
    constexpr double s = kCardStroke;
    for (const TCardOutline& o : kCardOutlines) {
        narrow(parts.tall, {o.left + s, o.top + std::max(o.topLeftRadius, o.topRightRadius) + s, o.right - s,
                            o.bottom - std::max(o.bottomLeftRadius, o.bottomRightRadius) - s});
        narrow(parts.wide, {o.left + std::max(o.topLeftRadius, o.bottomLeftRadius) + s, o.top + s,
                            o.right - std::max(o.topRightRadius, o.bottomRightRadius) - s, o.bottom - s});
    }
    return parts;
}

// The keypad: three columns of keys 66 × 33, four rows.
inline constexpr std::array<int, 3> kKeypadLefts{16, 88, 160};
inline constexpr std::array<int, 4> kKeypadTops{392, 432, 472, 512};
inline constexpr int kKeyWidth = 66;
inline constexpr int kKeyHeight = 33;

constexpr TRect KeypadPlace(std::size_t column, std::size_t row)
{
    return {kKeypadLefts.at(column), kKeypadTops.at(row), kKeyWidth, kKeyHeight};
}

namespace detail {

inline constexpr TFontDef kNumberFont{kTimesNewRoman, 37};
inline constexpr TFontDef kCommandFont{kArial, 19};
inline constexpr TFontDef kDigitFont{kArial, 24};

constexpr TControlDef DigitKey(std::string_view name, std::string_view digit, std::size_t column, std::size_t row)
{
    return {.name = name,
            .kind = TControlKind::SpeedButton,
            .place = KeypadPlace(column, row),
            .caption = digit,
            .font = kDigitFont,
            .click = TClick::Digit};
}

constexpr TControlDef CommandButton(std::string_view name, std::string_view caption, TRect place, TClick click)
{
    return {.name = name,
            .kind = TControlKind::SpeedButton,
            .place = place,
            .caption = caption,
            .font = kCommandFont,
            .click = click};
}

// A transparent label that takes the size of its text.
constexpr TControlDef AutoLabel(std::string_view name, int left, int top, TFontDef font,
                                std::string_view caption, bool chained = false,
                                TBoardText shows = TBoardText::None, std::string_view description = {})
{
    return {.name = name,
            .kind = TControlKind::Label,
            .place = {left, top, 0, 0},
            .autoSize = true,
            .chained = chained,
            .caption = caption,
            .font = font,
            .shows = shows,
            .accessibleDescription = description};
}

} // namespace detail

// The controls in painting order: each later one is drawn over the earlier
// ones. The exercise labels' designed captions are their own names ("." for
// the operator); the window clears them before it is first shown.
inline constexpr std::array kControls{
    TControlDef{.name = "Image1", .kind = TControlKind::Picture, .place = {0, 0, kWindowWidth, kWindowHeight}},
    detail::AutoLabel("L_otv", 20, 125, detail::kNumberFont, "L_otv", true, TBoardText::Answer, "ответ"),
    detail::AutoLabel("L_pr1", 20, 125, detail::kNumberFont, "L_pr1", false, TBoardText::Dividend, "делимое"),
    TControlDef{.name = "Label1",
                .kind = TControlKind::Label,
                .place = {6, 25, 378, 27},
                .caption = "Деление десятичных дробей",
                .font = {kArial, 24},
                .textColour = TTextColour::White,
                .align = TTextAlign::Centre,
                .greyFill = true},
    detail::AutoLabel("Label7", 18, 352, {kArialUnicode, 24}, "выбор ответа"),
    TControlDef{.name = "L_ver",
                .kind = TControlKind::Label,
                .place = {128, 188, 137, 36},
                .caption = "L_ver",
                .font = {kArialUnicode, 27},
                .textColour = TTextColour::Verdict,
                .align = TTextAlign::Centre,
                .shows = TBoardText::Verdict,
                .accessibleDescription = "результат проверки"},
    TControlDef{.name = "Shape5", .kind = TControlKind::Shape, .place = {16, 120, 361, 55}},
    detail::CommandButton("Sbtn_dal", "Далее", {264, 192, 113, 33}, TClick::NextExercise),
    detail::CommandButton("SpeedButton1", "Проверка", {16, 192, 113, 33}, TClick::CheckAnswer),
    detail::CommandButton("SpeedButton2", "Выход", {264, 512, 113, 33}, TClick::Exit),
    detail::DigitKey("SB7", "7", 0, 0),
    detail::DigitKey("SB8", "8", 1, 0),
    detail::DigitKey("SB9", "9", 2, 0),
    detail::DigitKey("SB4", "4", 0, 1),
    detail::DigitKey("SB5", "5", 1, 1),
    detail::DigitKey("SB6", "6", 2, 1),
    detail::DigitKey("SB1", "1", 0, 2),
    detail::DigitKey("SB2", "2", 1, 2),
    detail::DigitKey("SB3", "3", 2, 2),
    detail::DigitKey("SB0", "0", 0, 3),
    TControlDef{.name = "SB_zpt",
                .kind = TControlKind::SpeedButton,
                .place = KeypadPlace(1, 3),
                .caption = ",",
                .font = {kArial, 19, true},
                .click = TClick::Comma,
                .accessibleName = "запятая"},
    TControlDef{.name = "SB_bs",
                .kind = TControlKind::SpeedButton,
                .place = KeypadPlace(2, 3),
                .caption = "BSpase",
                .font = {kArial, 16},
                .click = TClick::Backspace,
                .accessibleName = "BSpase, стереть последний знак"},
    TControlDef{.name = "Lbl_z",
                .kind = TControlKind::Label,
                .place = {20, 117, 0, 0},
                .autoSize = true,
                .chained = true,
                .caption = ".",
                .font = {kTimesNewRoman, 43},
                .shows = TBoardText::Operator,
                .accessibleName = "разделить на",
                .accessibleDescription = "знак действия"},
    detail::AutoLabel("L_pr2", 20, 125, detail::kNumberFont, "L_pr2", true, TBoardText::Divisor, "делитель"),
    detail::AutoLabel("Label2", 162, 56, {kArialUnicode, 21}, "на натуральное число"),
};

// The exercise line from left to right: each control after the first starts
// where the one before it ends. Laid out again after every new exercise.
inline constexpr std::array<std::string_view, 4> kExerciseLine{"L_pr1", "Lbl_z", "L_pr2", "L_otv"};

// The button FormCreate clicks so that the window shows its first exercise
// before it is first shown.
inline constexpr std::string_view kFirstClick = "Sbtn_dal";

// The order in which a window shows the board's texts after an operation:
// the verdict first, so that its colour and text appear together.
inline constexpr std::array<TBoardText, 5> kShowOrder{TBoardText::Verdict, TBoardText::Answer,
                                                      TBoardText::Operator, TBoardText::Dividend,
                                                      TBoardText::Divisor};

// The control of that name, if the form has one.
constexpr std::optional<TControlDef> FindControl(std::string_view name)
{
    for (const TControlDef& control : kControls)
        if (control.name == name)
            return control;
    return std::nullopt;
}

// The index in kControls of the control of that name; kControls.size() if
// the form has none.
constexpr std::size_t ControlIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].name == name)
            return i;
    return kControls.size();
}

// The index in kControls of the label that shows a board text.
constexpr std::size_t BoardLabelIndex(TBoardText text)
{
    for (std::size_t i = 0; i < kControls.size(); ++i)
        if (kControls[i].kind == TControlKind::Label && kControls[i].shows == text)
            return i;
    return kControls.size();
}

// The order in which a pupil reads the window, and a screen reader walks
// it: the title, the exercise line, the check and its verdict, the keypad,
// «Выход». The background picture and the frame are not in it: they hold
// nothing to read.
inline constexpr std::array<std::string_view, 23> kReadingOrder{
    "Label1", "Label2", "L_pr1", "Lbl_z", "L_pr2", "L_otv", "SpeedButton1", "L_ver", "Sbtn_dal", "Label7", "SB7", "SB8",
    "SB9",    "SB4",    "SB5",   "SB6",   "SB1",   "SB2",   "SB3",          "SB0",   "SB_zpt",   "SB_bs",  "SpeedButton2",
};

// The window's name for a screen reader: its heading, whole.
inline constexpr std::string_view kAccessibleWindowName = "Деление десятичных дробей на натуральное число";

// The digit a key's caption stands for, or nothing for a key that is no digit.
constexpr std::optional<int> DigitOf(const TControlDef& key)
{
    if (key.click != TClick::Digit || key.caption.size() != 1 || key.caption[0] < '0' || key.caption[0] > '9')
        return std::nullopt;
    return key.caption[0] - '0';
}

namespace detail {

constexpr bool NamesAreUnique()
{
    for (std::size_t i = 0; i < kControls.size(); ++i)
        for (std::size_t j = i + 1; j < kControls.size(); ++j)
            if (kControls[i].name == kControls[j].name)
                return false;
    return true;
}

constexpr int LabelsShowing(TBoardText text)
{
    int count = 0;
    for (const TControlDef& control : kControls)
        count += control.kind == TControlKind::Label && control.shows == text ? 1 : 0;
    return count;
}

constexpr bool EveryDigitHasOneKey()
{
    for (int digit = 0; digit <= 9; ++digit) {
        int keys = 0;
        for (const TControlDef& control : kControls)
            keys += DigitOf(control) == digit ? 1 : 0;
        if (keys != 1)
            return false;
    }
    return true;
}

constexpr bool ExerciseLineIsChained()
{
    for (std::size_t i = 0; i < kExerciseLine.size(); ++i) {
        const auto control = FindControl(kExerciseLine[i]);
        if (!control || !control->autoSize || control->chained != (i > 0))
            return false;
    }
    return true;
}

constexpr bool EveryButtonIsBound()
{
    for (const TControlDef& control : kControls)
        if ((control.kind == TControlKind::SpeedButton) != (control.click != TClick::None))
            return false;
    return true;
}

// A caption with a letter or digit in it stands at the start of its
// button's name; a caption of signs only («,») is none a voice can say.
constexpr bool NamesBeginWithCaptions()
{
    const auto sayable = [](std::string_view caption) {
        return std::any_of(caption.begin(), caption.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                   static_cast<unsigned char>(c) >= 0x80;
        });
    };
    for (const TControlDef& control : kControls)
        if (control.kind == TControlKind::SpeedButton && !control.accessibleName.empty() &&
            sayable(control.caption) && !control.accessibleName.starts_with(control.caption))
            return false;
    return true;
}

// Every label and button once in the reading order, nothing else.
constexpr bool ReadingOrderIsComplete()
{
    std::size_t readable = 0;
    for (const TControlDef& control : kControls)
        readable += control.kind == TControlKind::Label || control.kind == TControlKind::SpeedButton ? 1 : 0;
    if (readable != kReadingOrder.size())
        return false;
    for (std::size_t i = 0; i < kReadingOrder.size(); ++i) {
        const auto control = FindControl(kReadingOrder[i]);
        if (!control || control->kind == TControlKind::Picture || control->kind == TControlKind::Shape)
            return false;
        for (std::size_t j = i + 1; j < kReadingOrder.size(); ++j)
            if (kReadingOrder[i] == kReadingOrder[j])
                return false;
    }
    return true;
}

} // namespace detail

// What the windows rely on when they build themselves from the table.
static_assert(detail::NamesAreUnique());
static_assert(detail::LabelsShowing(TBoardText::Dividend) == 1 && detail::LabelsShowing(TBoardText::Operator) == 1 &&
              detail::LabelsShowing(TBoardText::Divisor) == 1 && detail::LabelsShowing(TBoardText::Answer) == 1 &&
              detail::LabelsShowing(TBoardText::Verdict) == 1);
static_assert(detail::EveryDigitHasOneKey());
static_assert(detail::ExerciseLineIsChained());
static_assert(detail::EveryButtonIsBound());
static_assert(FindControl(kFirstClick) && FindControl(kFirstClick)->click == TClick::NextExercise);
static_assert(detail::ReadingOrderIsComplete());
static_assert(detail::NamesBeginWithCaptions());

} // namespace delenie::form
