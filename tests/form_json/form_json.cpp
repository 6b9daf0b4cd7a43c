// Writes the form definition as JSON, for the tests written in Python: the
// window's size and place on the screen, every control in painting order,
// the keypad, the exercise line, the reading order and the colours the
// tests look for. Built and run at build time, on the build machine.
//
//   form_json OUTPUT

#include "delenie/form_definition.h"
#include "delenie/verdict_colour.h"

#include <cstdio>
#include <fstream>
#include <iostream>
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

std::string Control(const TControlDef& c)
{
    return "{\"name\": " + Quoted(c.name) + ", \"kind\": " + Quoted(NameOf(c.kind)) + ", \"place\": " +
           Place(c.place) + ", \"autoSize\": " + std::string(Bool(c.autoSize)) +
           ", \"chained\": " + std::string(Bool(c.chained)) + ", \"caption\": " + Quoted(c.caption) +
           ", \"font\": {\"family\": " + Quoted(c.font.family) +
           ", \"characterHeight\": " + std::to_string(c.font.characterHeight) +
           ", \"bold\": " + std::string(Bool(c.font.bold)) + "}, \"textColour\": " + Quoted(NameOf(c.textColour)) +
           ", \"align\": " + Quoted(NameOf(c.align)) + ", \"greyFill\": " + std::string(Bool(c.greyFill)) +
           ", \"shows\": " + Quoted(NameOf(c.shows)) + ", \"click\": " + Quoted(NameOf(c.click)) +
           ", \"accessibleName\": " + Quoted(c.accessibleName) +
           ", \"accessibleDescription\": " + Quoted(c.accessibleDescription) + "}";
}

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
           Rgb(kFrameGrey) + ", \"cardBlue\": " + Rgb(kCardBlue) + "}\n";
    return out + "}\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: form_json OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << FormJson();
    out.close();
    if (!out) {
        std::cerr << "form_json: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
