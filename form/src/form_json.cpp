// The form definition as JSON. Every number of the form is a whole or a half
// pixel, every text UTF-8; names of kinds, colours and clicks are the
// enumerators' own.

#include "delenie/form_json.h"

#include "delenie/face_stand_ins.h"
#include "delenie/form_definition.h"
#include "delenie/verdict_colour.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace delenie;
using namespace delenie::form;

// A JSON string; texts are UTF-8 and pass through, quotes and controls are
// escaped.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string_view Bool(bool value) { return value ? "true" : "false"; }

std::string_view NameOf(TControlKind kind)
{
    switch (kind) {
    case TControlKind::Picture: return "Picture";
    case TControlKind::Label: return "Label";
    case TControlKind::Shape: return "Shape";
    case TControlKind::SpeedButton: return "SpeedButton";
    }
    return "?";
}

std::string_view NameOf(TTextColour colour)
{
    switch (colour) {
    case TTextColour::WindowText: return "WindowText";
    case TTextColour::White: return "White";
    case TTextColour::Verdict: return "Verdict";
    }
    return "?";
}

std::string_view NameOf(TTextAlign align) { return align == TTextAlign::Centre ? "Centre" : "Left"; }

std::string_view NameOf(TBoardText text)
{
    switch (text) {
    case TBoardText::None: return "None";
    case TBoardText::Dividend: return "Dividend";
    case TBoardText::Operator: return "Operator";
    case TBoardText::Divisor: return "Divisor";
    case TBoardText::Answer: return "Answer";
    case TBoardText::Verdict: return "Verdict";
    }
    return "?";
}

std::string_view NameOf(TClick click)
{
    switch (click) {
    case TClick::None: return "None";
    case TClick::NextExercise: return "NextExercise";
    case TClick::CheckAnswer: return "CheckAnswer";
    case TClick::Exit: return "Exit";
    case TClick::Digit: return "Digit";
    case TClick::Comma: return "Comma";
    case TClick::Backspace: return "Backspace";
    }
    return "?";
}

// A whole or a half pixel, as the form's numbers are.
std::string Number(double value)
{
    const auto twice = static_cast<long long>(value * 2);
    return std::to_string(twice / 2) + (twice % 2 != 0 ? ".5" : "");
}

std::string Rgb(TRgb colour)
{
    return "[" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
           std::to_string(colour.blue) + "]";
}

std::string Place(TRect place)
{
    return "[" + std::to_string(place.left) + ", " + std::to_string(place.top) + ", " + std::to_string(place.width) +
           ", " + std::to_string(place.height) + "]";
}

template <typename Items, typename Write>
std::string List(const Items& items, Write write)
{
    std::string out = "[";
    for (const auto& item : items)
        out += (out.size() > 1 ? ", " : "") + write(item);
    return out + "]";
}

// The designed face and its stand-ins, in order: a window system draws the
// first it has (the page, the first it ships). None for a control that
// draws no text.
std::string Faces(std::string_view family)
{
    std::string out = "[";
    for (std::string_view face = family; !face.empty(); face = StandInFor(face))
        out += (out.size() > 1 ? ", " : "") + Quoted(face);
    return out + "]";
}

std::string Outline(const TCardOutline& o)
{
    return List(std::array{o.left, o.top, o.right, o.bottom, o.topLeftRadius, o.topRightRadius, o.bottomRightRadius,
                           o.bottomLeftRadius},
                Number);
}

std::string Control(const TControlDef& c)
{
    return "{\"name\": " + Quoted(c.name) + ", \"kind\": " + Quoted(NameOf(c.kind)) + ", \"place\": " +
           Place(c.place) + ", \"autoSize\": " + std::string(Bool(c.autoSize)) +
           ", \"chained\": " + std::string(Bool(c.chained)) + ", \"caption\": " + Quoted(c.caption) +
           ", \"font\": {\"family\": " + Quoted(c.font.family) +
           ", \"characterHeight\": " + std::to_string(c.font.characterHeight) +
           ", \"bold\": " + std::string(Bool(c.font.bold)) + ", \"faces\": " + Faces(c.font.family) + "}, \"textColour\": " + Quoted(NameOf(c.textColour)) +
           ", \"align\": " + Quoted(NameOf(c.align)) + ", \"greyFill\": " + std::string(Bool(c.greyFill)) +
           ", \"shows\": " + Quoted(NameOf(c.shows)) + ", \"click\": " + Quoted(NameOf(c.click)) +
           ", \"accessibleName\": " + Quoted(c.accessibleName) +
           ", \"accessibleDescription\": " + Quoted(c.accessibleDescription) + "}";
}

} // namespace

namespace delenie::form {

std::string FormJson()
{
    const auto quoted = [](std::string_view name) { return Quoted(name); };
    const auto number = [](int value) { return std::to_string(value); };
    std::string out = "{\n";
    out += "  \"window\": {\"width\": " + number(kWindowWidth) + ", \"height\": " + number(kWindowHeight) +
           ", \"screenLeft\": " + number(kScreenLeft) + ", \"screenTop\": " + number(kScreenTop) +
           ", \"cornerEllipse\": " + number(kCornerEllipse) +
           ", \"accessibleName\": " + Quoted(kAccessibleWindowName) + "},\n";
    out += "  \"controls\": [\n";
    for (std::size_t i = 0; i < kControls.size(); ++i)
        out += "    " + Control(kControls[i]) + (i + 1 < kControls.size() ? ",\n" : "\n");
    out += "  ],\n";
    out += "  \"keypad\": {\"lefts\": " + List(kKeypadLefts, number) +
           ", \"tops\": " + List(kKeypadTops, number) + ", \"keyWidth\": " + number(kKeyWidth) +
           ", \"keyHeight\": " + number(kKeyHeight) + "},\n";
    out += "  \"exerciseLine\": " + List(kExerciseLine, quoted) + ",\n";
    out += "  \"showOrder\": " + List(kShowOrder, [](TBoardText t) { return Quoted(NameOf(t)); }) + ",\n";
    out += "  \"readingOrder\": " + List(kReadingOrder, quoted) + ",\n";
    out += "  \"colours\": {\"verdictGreen\": " + Rgb(RgbOf(TVerdictColour::Green)) +
           ", \"verdictRed\": " + Rgb(RgbOf(TVerdictColour::Red)) + ", \"white\": " + Rgb(kWhite) +
           ", \"black\": " + Rgb(kBlack) + ", \"greyText\": " + Rgb(kGreyText) + ", \"frameGrey\": " +
           Rgb(kFrameGrey) + ", \"cardBlue\": " + Rgb(kCardBlue) + "},\n";
    out += "  \"card\": {\"stroke\": " + number(kCardStroke) + ", \"outlines\": " + List(kCardOutlines, Outline) +
           "},\n";
    out += "  \"frame\": {\"pen\": " + number(kFramePenWidth) +
           ", \"cornerEllipse\": " + number(kFrameCornerEllipse) + "}\n";
    return out + "}\n";
}

} // namespace delenie::form
