#include "form_json.h"

#include "delenie/face_stand_ins.h"
#include "delenie/form_definition.h"

#include <string_view>

namespace {

using namespace delenie;
using namespace delenie::form;

class TJsonWriter {
public:
    void Raw(std::string_view text) { out_ += text; }
    void Number(double value)
    {
        // Every number of the form is a whole or a half pixel.
        const auto twice = static_cast<long long>(value * 2);
        out_ += std::to_string(twice / 2);
        if (twice % 2 != 0)
            out_ += ".5";
    }
    void Text(std::string_view text)
    {
        out_ += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += kHex[(c >> 4) & 0xf];
                out_ += kHex[c & 0xf];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }
    void Key(std::string_view key)
    {
        Separate();
        Text(key);
        out_ += ':';
    }
    void Field(std::string_view key, std::string_view text)
    {
        Key(key);
        Text(text);
    }
    void Field(std::string_view key, double value)
    {
        Key(key);
        Number(value);
    }
    void Flag(std::string_view key, bool value)
    {
        Key(key);
        Raw(value ? "true" : "false");
    }
    void Colour(std::string_view key, TRgb rgb)
    {
        Key(key);
        Open('[');
        for (const int channel : {rgb.red, rgb.green, rgb.blue}) {
            Separate();
            Number(channel);
        }
        Close(']');
    }
    void Open(char bracket)
    {
        out_ += bracket;
        first_ = true;
    }
    void Close(char bracket)
    {
        out_ += bracket;
        first_ = false;
    }
    // Before an item of an array or object.
    void Separate()
    {
        if (!first_)
            out_ += ',';
        first_ = false;
    }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
    bool first_ = true;
};

std::string_view KindName(TControlKind kind)
{
    switch (kind) {
    case TControlKind::Picture:
        return "picture";
    case TControlKind::Label:
        return "label";
    case TControlKind::Shape:
        return "shape";
    case TControlKind::SpeedButton:
        return "button";
    }
    return "";
}

TRgb TextRgb(TTextColour colour)
{
    switch (colour) {
    case TTextColour::White:
        return kWhite;
    case TTextColour::Verdict:
        return RgbOf(TVerdictColour::Red);
    case TTextColour::WindowText:
        break;
    }
    return kBlack;
}

void WriteControl(TJsonWriter& json, const TControlDef& control)
{
    json.Separate();
    json.Open('{');
    json.Field("name", control.name);
    json.Field("kind", KindName(control.kind));
    json.Field("left", control.place.left);
    json.Field("top", control.place.top);
    json.Field("width", control.place.width);
    json.Field("height", control.place.height);
    json.Flag("autoSize", control.autoSize);
    json.Field("caption", control.caption);
    if (!control.font.family.empty()) {
        json.Field("family", control.font.family);
        // The designed face and its stand-ins, in order: the page draws the
        // first it ships.
        json.Key("faces");
        json.Open('[');
        for (std::string_view face = control.font.family; !face.empty(); face = StandInFor(face)) {
            json.Separate();
            json.Text(face);
        }
        json.Close(']');
        json.Field("size", control.font.characterHeight);
        json.Flag("bold", control.font.bold);
    }
    json.Colour("colour", TextRgb(control.textColour));
    json.Flag("centred", control.align == TTextAlign::Centre);
    if (control.greyFill)
        json.Colour("fill", kGreyText);
    json.Flag("showsBoard", control.shows != TBoardText::None);
    json.Field("accessibleName", control.accessibleName);
    json.Field("accessibleDescription", control.accessibleDescription);
    json.Close('}');
}

void WriteOutline(TJsonWriter& json, const TCardOutline& outline)
{
    json.Separate();
    json.Open('[');
    for (const double value : {outline.left, outline.top, outline.right, outline.bottom, outline.topLeftRadius,
                               outline.topRightRadius, outline.bottomRightRadius, outline.bottomLeftRadius}) {
        json.Separate();
        json.Number(value);
    }
    json.Close(']');
}

} // namespace

std::string FormJson()
{
    TJsonWriter json;
    json.Open('{');
    json.Field("width", kWindowWidth);
    json.Field("height", kWindowHeight);
    json.Field("cornerEllipse", kCornerEllipse);
    json.Field("name", kAccessibleWindowName);
    json.Colour("white", kWhite);
    json.Colour("cardBlue", kCardBlue);
    json.Field("cardStroke", kCardStroke);
    json.Key("cardOutlines");
    json.Open('[');
    for (const TCardOutline& outline : kCardOutlines)
        WriteOutline(json, outline);
    json.Close(']');
    json.Colour("frameGrey", kFrameGrey);
    json.Field("framePen", kFramePenWidth);
    json.Field("frameCornerEllipse", kFrameCornerEllipse);
    json.Key("controls");
    json.Open('[');
    for (const TControlDef& control : kControls)
        WriteControl(json, control);
    json.Close(']');
    json.Key("readingOrder");
    json.Open('[');
    for (const std::string_view name : kReadingOrder) {
        json.Separate();
        json.Number(static_cast<double>(ControlIndex(name)));
    }
    json.Close(']');
    json.Close('}');
    return json.Take();
}
