#include "screen_reader_source.h"

#include "wide_text.h"

#include "delenie/form_definition.h"
#include "delenie/spoken_text.h"

#include <algorithm>

namespace form = delenie::form;

TScreenReaderSource::TScreenReaderSource(const TFormControls& controls, form::TFormFlow& flow)
    : controls_(controls), flow_(flow)
{
    // A screen reader meets the controls as a pupil reads the window, not as
    // they are painted: the background picture and the frame are not among
    // them.
    for (const std::string_view name : form::kReadingOrder) {
        controlsInOrder_.push_back(form::ControlIndex(name));
        const bool inLine = std::find(form::kExerciseLine.begin(), form::kExerciseLine.end(), name) !=
                            form::kExerciseLine.end();
        if (!inLine)
            items_.push_back(form::ControlIndex(name));
        else if (name == form::kExerciseLine.front()) {
            lineItem_ = items_.size();
            items_.push_back(kLine);
        }
    }
}

std::wstring TScreenReaderSource::Name() const
{
    return Widen(form::kAccessibleWindowName);
}

TAccessibleItem TScreenReaderSource::Item(std::size_t i) const
{
    if (i == items_.size())
        return Announcement();
    if (items_.at(i) == kLine)
        return ExerciseLine();
    return ControlItem(items_[i]);
}

TAccessibleItem TScreenReaderSource::Announcement() const
{
    // No place on the window, only something to say.
    TAccessibleItem item;
    item.name = announcement_;
    item.live = true;
    return item;
}

// Read in reading order as one phrase, «61 запятая 08 разделить на 4 равно
// 15 запятая 2», where the line stands. What each part is comes after the
// phrase, as its description, for a reader that reports descriptions: never
// between the numbers.
TAccessibleItem TScreenReaderSource::ExerciseLine() const
{
    TAccessibleItem item;
    item.name = spokenLine_;
    for (const std::string_view name : form::kExerciseLine) {
        const std::size_t index = form::ControlIndex(name);
        const TFormControl& part = controls_.at(index);
        if (!item.description.empty())
            item.description += L", ";
        item.description += Widen(part.def->accessibleDescription);
        UnionRect(&item.clientRect, &item.clientRect, &part.box);
        item.layer = std::max(item.layer, index);
    }
    return item;
}

TAccessibleItem TScreenReaderSource::Control(std::size_t i) const
{
    if (i == controlsInOrder_.size())
        return Announcement();
    return ControlItem(controlsInOrder_.at(i));
}

TAccessibleItem TScreenReaderSource::ControlItem(std::size_t index) const
{
    const TFormControl& control = controls_.at(index);
    TAccessibleItem item;
    const bool button = control.def->kind == form::TControlKind::SpeedButton;
    item.role = button ? TAccessibleItem::TRole::PushButton : TAccessibleItem::TRole::StaticText;
    if (!control.def->accessibleName.empty())
        item.name = Widen(control.def->accessibleName);
    else if (button)
        item.name = control.text;
    else
        // A label reads in words, as the announcements do: a voice makes the
        // bare comma of «61,08» a pause.
        item.name = Widen(form::SpokenText(Narrow(control.text)));
    item.description = Widen(control.def->accessibleDescription);
    item.clientRect = control.box;
    item.layer = index;
    return item;
}

void TScreenReaderSource::Press(std::size_t i)
{
    // A label is bound to no click: pressed, it does nothing.
    if (i < items_.size() && items_[i] != kLine)
        flow_.Click(items_[i]);
}

// COM and the accessibility libraries stay off the start-up: they are
// loaded when a screen reader first asks.
std::optional<LRESULT> TScreenReaderSource::AnswerGetObject(WPARAM flags, LPARAM objectId)
{
    if (!bridge_)
        bridge_ = MakeAccessibilityBridge(*this);
    if (!bridge_)
        return std::nullopt;
    return bridge_->AnswerGetObject(flags, objectId);
}

// One item carries whatever the flow has to say, so that it is read out
// once, after the labels have changed, and again when it repeats itself.
void TScreenReaderSource::Announce(std::string_view speech)
{
    announcement_ = Widen(speech);
    if (bridge_ && !announcement_.empty())
        bridge_->NameChanged(items_.size());
}

void TScreenReaderSource::TextChanged(std::size_t control)
{
    if (!bridge_)
        return;
    // The exercise line's labels are no items: the line raises its own
    // change once its phrase is new.
    const auto item = std::find(items_.begin(), items_.end(), control);
    if (item != items_.end())
        bridge_->NameChanged(static_cast<std::size_t>(item - items_.begin()));
}

void TScreenReaderSource::ShowSpokenLine(std::string_view spoken)
{
    std::wstring line = Widen(spoken);
    if (line == spokenLine_)
        return;
    spokenLine_ = std::move(line);
    if (bridge_)
        bridge_->NameChanged(lineItem_);
}

void TScreenReaderSource::Disconnect()
{
    if (bridge_)
        bridge_->Disconnect();
}
