#include "delenie/form_flow.h"

#include "scripted_draws.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace delenie;
using namespace delenie::form;

std::string NameOf(std::size_t control) { return std::string(kControls.at(control).name); }

// A window that writes down what the flow asks of it. An auto-size label is
// 10 pixels wide per byte of its text, one space wide when empty.
class TRecordingView final : public IFormView {
public:
    TRecordingView()
    {
        for (std::size_t i = 0; i < kControls.size(); ++i)
            left_[i] = kControls[i].place.left;
    }

    void ShowText(std::size_t control, std::string_view text) override
    {
        calls.push_back("text " + NameOf(control) + " '" + std::string(text) + "'");
        texts[NameOf(control)] = std::string(text);
    }
    // A verdict's colour by its name; any other colour by its channels.
    void ShowTextColour(std::size_t control, TRgb colour) override
    {
        std::string shown = std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
                            std::to_string(colour.blue);
        if (colour == RgbOf(TVerdictColour::Red))
            shown = "red";
        else if (colour == RgbOf(TVerdictColour::Green))
            shown = "green";
        calls.push_back("colour " + NameOf(control) + " " + shown);
    }
    int LeftOf(std::size_t control) const override { return left_.at(control); }
    int WidthOf(std::size_t control) const override
    {
        const auto shown = texts.find(NameOf(control));
        return shown == texts.end() || shown->second.empty() ? 10 : 10 * static_cast<int>(shown->second.size());
    }
    void MoveLeft(std::size_t control, int left) override
    {
        calls.push_back("move " + NameOf(control) + " " + std::to_string(left));
        left_[control] = left;
    }
    void CloseWindow() override { calls.push_back("close"); }
    void Announce(std::string_view speech) override { announced.emplace_back(speech); }
    void ShowSpokenLine(std::string_view spoken) override { spokenLines.emplace_back(spoken); }

    std::vector<std::string> calls;
    std::map<std::string, std::string> texts;
    std::vector<std::string> announced;
    std::vector<std::string> spokenLines;

private:
    std::map<std::size_t, int> left_;
};

// A board, a window and the flow between them. The board draws 37,71 : 3 =
// first (expecting 12,57), then 9,8 : 2 =, and so on in turn.
struct TSession {
    delenie::testing::TScriptedDraws draws{{2, 11, 56, 1, 3, 8}};
    TExerciseBoard board{draws};
    TRecordingView view;
    TFormFlow flow{board, view};

    void Click(std::string_view name) { flow.Click(ControlIndex(name)); }
};

class FormFlowTest : public ::testing::Test {
protected:
    TSession session_;
    TExerciseBoard& board_ = session_.board;
    TRecordingView& view_ = session_.view;
    TFormFlow& flow_ = session_.flow;

    void Click(std::string_view name) { session_.Click(name); }
    const std::string& Shown(TBoardText text) { return view_.texts[NameOf(BoardLabelIndex(text))]; }
};

TEST_F(FormFlowTest, EachControlDoesWhatTheFormBindsItTo)
{
    struct TCase {
        std::vector<std::string_view> before; // clicked first, on a new exercise
        std::string_view clicked;
        std::string answer;
        std::string verdict;
    };
    const TCase cases[] = {
        {{}, "SB0", "0", ""},
        {{}, "SB7", "7", ""},
        {{"SB1"}, "SB9", "19", ""},
        {{"SB1"}, "SB_zpt", "1,", ""},
        {{"SB1", "SB2"}, "SB_bs", "1", ""},
        {{"SB1", "SB2", "SB_zpt", "SB5"}, "SpeedButton1", "12,5", "ошибка"},
        {{"SB1", "SB2", "SB_zpt", "SB5", "SB7"}, "SpeedButton1", "12,57", "верно"},
        {{"SB1"}, "Label1", "1", ""}, // bound to nothing
        {{"SB1"}, "Image1", "1", ""},
    };
    for (const TCase& c : cases) {
        TSession fresh;
        fresh.flow.StartFirstExercise();
        for (const std::string_view name : c.before)
            fresh.Click(name);
        fresh.view.calls.clear();
        fresh.Click(c.clicked);
        EXPECT_EQ(fresh.board.AnswerText(), c.answer) << c.clicked;
        EXPECT_EQ(fresh.board.VerdictText(), c.verdict) << c.clicked;
        const bool bound = FindControl(c.clicked)->click != TClick::None;
        EXPECT_EQ(fresh.view.calls.empty(), !bound) << c.clicked << ": a control bound to nothing asks nothing";
    }
}

TEST_F(FormFlowTest, EveryDigitKeyTypesItsCaption)
{
    flow_.StartFirstExercise();
    view_.calls.clear();
    std::string typed;
    for (std::size_t i = 0; i < kControls.size(); ++i) {
        if (kControls[i].click != TClick::Digit)
            continue;
        flow_.Click(i);
        typed += kControls[i].caption;
        EXPECT_EQ(Shown(TBoardText::Answer), typed) << kControls[i].name;
    }
    EXPECT_EQ(typed.size(), 10u);
    // Only a new exercise lays the line out again: the answer grows in place.
    for (const std::string& call : view_.calls)
        EXPECT_NE(call.rfind("move ", 0), 0u) << call;
}

TEST_F(FormFlowTest, ShowsTheVerdictColourFirstThenTheTextsInOrder)
{
    flow_.StartFirstExercise();
    flow_.WindowShown();
    view_.calls.clear();
    Click("SpeedButton1"); // no answer: «ошибка», red
    const std::vector<std::string> expected{
        "colour L_ver red", "text L_ver 'ошибка'", "text L_otv ''", "text Lbl_z ' : '", "text L_pr1 '37,71'",
        "text L_pr2 '3 = '"};
    EXPECT_EQ(view_.calls, expected);
    EXPECT_EQ(view_.announced.back(), "ошибка");
}

TEST_F(FormFlowTest, NextExerciseShowsItThenChainsTheLine)
{
    flow_.StartFirstExercise();
    flow_.WindowShown();
    Click("Sbtn_dal"); // 9,8 : 2 =
    // The texts as on every operation (the colour is the board's red until a
    // check), then each part of the line moved behind the one before it:
    // L_pr1 at 20 is 30 wide, " : " 30, "2 = " 40.
    const std::vector<std::string> tail(view_.calls.end() - 9, view_.calls.end());
    const std::vector<std::string> expected{
        "colour L_ver red", "text L_ver ''",   "text L_otv ''",   "text Lbl_z ' : '", "text L_pr1 '9,8'",
        "text L_pr2 '2 = '",    "move Lbl_z 50",   "move L_pr2 80",   "move L_otv 120"};
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(view_.announced.back(), "9 запятая 8 разделить на 2");
}

// A screen reader re-reads the line as the window shows it now: after a new
// exercise, after each key, and unchanged by a check.
TEST_F(FormFlowTest, TheLineIsReadBackAsOnePhraseAfterEveryOperation)
{
    flow_.StartFirstExercise();
    EXPECT_EQ(view_.spokenLines.back(), "37 запятая 71 разделить на 3 равно");
    for (const std::string_view key : {"SB1", "SB2", "SB_zpt"})
        Click(key);
    EXPECT_EQ(view_.spokenLines.back(), "37 запятая 71 разделить на 3 равно 12 запятая");
    const std::size_t before = view_.spokenLines.size();
    Click("SpeedButton1");
    ASSERT_EQ(view_.spokenLines.size(), before + 1);
    EXPECT_EQ(view_.spokenLines.back(), "37 запятая 71 разделить на 3 равно 12 запятая");
    Click("Sbtn_dal");
    EXPECT_EQ(view_.spokenLines.back(), "9 запятая 8 разделить на 2 равно");
}

// The first exercise is drawn while the window is made, before anything can
// hear it: it is said once the window is shown, and only then.
TEST_F(FormFlowTest, TheFirstExerciseIsSaidOnceWhenTheWindowIsShown)
{
    flow_.ClearDesignedTexts();
    flow_.StartFirstExercise();
    EXPECT_EQ(board_.DividendText(), "37,71");
    EXPECT_TRUE(view_.announced.empty());
    flow_.WindowShown();
    flow_.WindowShown(); // shown again, after a minimize
    EXPECT_EQ(view_.announced, std::vector<std::string>{"37 запятая 71 разделить на 3"});

    Click("SpeedButton1");
    Click("SB1");
    Click("Sbtn_dal");
    const std::vector<std::string> later{"37 запятая 71 разделить на 3", "ошибка", "ответ 1", "9 запятая 8 разделить на 2"};
    EXPECT_EQ(view_.announced, later);
}

// A screen reader that comes later hears the exercise then, however far the
// pupil has got; before the window is shown it hears nothing.
TEST_F(FormFlowTest, AScreenReaderComingLaterHearsTheExercise)
{
    flow_.StartFirstExercise();
    flow_.ScreenReaderArrived();
    EXPECT_TRUE(view_.announced.empty());
    flow_.WindowShown();
    Click("SB1");
    view_.announced.clear();
    flow_.ScreenReaderArrived();
    EXPECT_EQ(view_.announced, std::vector<std::string>{"37 запятая 71 разделить на 3"});
}

// A window shown before any exercise is drawn has nothing to say yet.
TEST_F(FormFlowTest, AWindowShownWithoutAnExerciseSaysNothing)
{
    flow_.WindowShown();
    EXPECT_TRUE(view_.announced.empty());
    Click("SB1");
    EXPECT_EQ(view_.announced.back(), "Откройте пример!");
}

TEST_F(FormFlowTest, ExitClosesTheWindowAndShowsNothing)
{
    flow_.StartFirstExercise();
    view_.calls.clear();
    Click("SpeedButton2");
    EXPECT_EQ(view_.calls, std::vector<std::string>{"close"});
    EXPECT_EQ(board_.DividendText(), "37,71");
}

TEST_F(FormFlowTest, AClickOutsideTheFormDoesNothing)
{
    flow_.StartFirstExercise();
    view_.calls.clear();
    flow_.Click(kControls.size());
    flow_.Click(static_cast<std::size_t>(-1));
    EXPECT_TRUE(view_.calls.empty());
}

TEST_F(FormFlowTest, BeforeTheFirstShowOnlyTheExerciseLabelsLoseTheirDesignedTexts)
{
    flow_.ClearDesignedTexts();
    const std::vector<std::string> expected{"text L_pr1 ''", "text L_pr2 ''", "text L_otv ''", "text L_ver ''"};
    EXPECT_EQ(view_.calls, expected);
}

} // namespace
