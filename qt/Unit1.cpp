#include "Unit1.h"

#include "application_title.h"
#include "auto_size_label.h"
#include "background_card.h"
#include "frame_shape.h"
#include "rounded_region.h"
#include "speed_button.h"
#include "window_fonts.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>

namespace {

const QColor kTitleGrey(128, 128, 128);
constexpr int kCornerEllipse = 25;

QColor ToQColor(delenie::TVerdictColour colour)
{
    const auto rgb = delenie::RgbOf(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

QString FromBoard(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

TForm1::TForm1(delenie::TDrawSource& draws, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), board_(draws)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(ApplicationTitle(QCoreApplication::applicationFilePath()));
    setFixedSize(kWidth, kHeight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);
    // Every control sets its own font, so the window needs none of its own.

    CreateControls();
    FormCreate();
}

// The controls in painting order: each later one lies over the earlier ones.
void TForm1::CreateControls()
{
    // An auto-size label shows its designed text, its own name unless given.
    const auto label = [this](const QString& name, int left, int top, const QFont& font,
                              const QString& caption = {}) {
        auto* l = new TAutoSizeLabel(name, this);
        l->setFont(font);
        l->move(left, top);
        l->SetAutoSize(true);
        l->SetCaption(caption.isNull() ? name : caption);
        return l;
    };
    const auto button = [this](const QString& name, const QString& caption, QRect place, const QFont& font) {
        auto* b = new TSpeedButton(name, caption, this);
        b->setFont(font);
        b->setGeometry(place);
        return b;
    };

    Image1 = new TBackgroundCard(QStringLiteral("Image1"), this);
    Image1->setGeometry(0, 0, kWidth, kHeight);

    L_otv = label(QStringLiteral("L_otv"), 20, 125, WindowFont(kTimesNewRoman, 37));
    L_otv->setAccessibleDescription(QStringLiteral("ответ"));
    L_pr1 = label(QStringLiteral("L_pr1"), 20, 125, WindowFont(kTimesNewRoman, 37));
    L_pr1->setAccessibleDescription(QStringLiteral("делимое"));

    Label1 = new TAutoSizeLabel(QStringLiteral("Label1"), this);
    Label1->setFont(WindowFont(kArial, 24));
    Label1->setGeometry(6, 25, 378, 27);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->SetFill(kTitleGrey);
    Label1->SetTextColour(Qt::white);
    Label1->SetCaption(QStringLiteral("Деление десятичных дробей"));

    Label7 = label(QStringLiteral("Label7"), 18, 352, WindowFont(kArialUnicode, 24), QStringLiteral("выбор ответа"));

    L_ver = new TAutoSizeLabel(QStringLiteral("L_ver"), this);
    L_ver->setFont(WindowFont(kArialUnicode, 27));
    L_ver->setGeometry(128, 188, 137, 36);
    L_ver->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    L_ver->setAccessibleDescription(QStringLiteral("результат проверки"));

    Shape5 = new TFrameShape(QStringLiteral("Shape5"), this);
    Shape5->setGeometry(16, 120, 361, 55);

    const QFont command = WindowFont(kArial, 19);
    Sbtn_dal = button(QStringLiteral("Sbtn_dal"), QStringLiteral("Далее"), {264, 192, 113, 33}, command);
    SpeedButton1 = button(QStringLiteral("SpeedButton1"), QStringLiteral("Проверка"), {16, 192, 113, 33}, command);
    SpeedButton2 = button(QStringLiteral("SpeedButton2"), QStringLiteral("Выход"), {264, 512, 113, 33}, command);

    // The keypad, row by row from the top: 7 8 9, 4 5 6, 1 2 3, then 0.
    const QFont digits = WindowFont(kArial, 24);
    constexpr std::array<int, 10> kOrder{7, 8, 9, 4, 5, 6, 1, 2, 3, 0};
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        const int digit = kOrder[i];
        const QRect place(16 + 72 * static_cast<int>(i % 3), 392 + 40 * static_cast<int>(i / 3), 66, 33);
        SB[static_cast<std::size_t>(digit)] =
            button(QStringLiteral("SB%1").arg(digit), QString::number(digit), place, digits);
    }
    SB_zpt = button(QStringLiteral("SB_zpt"), QStringLiteral(","), {88, 512, 66, 33}, WindowFont(kArial, 19, true));
    SB_bs = button(QStringLiteral("SB_bs"), QStringLiteral("BSpase"), {160, 512, 66, 33}, WindowFont(kArial, 16));
    SB_bs->setAccessibleName(QStringLiteral("Стереть последний знак"));

    Lbl_z = label(QStringLiteral("Lbl_z"), 20, 117, WindowFont(kTimesNewRoman, 43), QStringLiteral("."));
    Lbl_z->setAccessibleDescription(QStringLiteral("знак действия"));
    L_pr2 = label(QStringLiteral("L_pr2"), 20, 125, WindowFont(kTimesNewRoman, 37));
    L_pr2->setAccessibleDescription(QStringLiteral("делитель"));
    Label2 = label(QStringLiteral("Label2"), 162, 56, WindowFont(kArialUnicode, 21),
                   QStringLiteral("на натуральное число"));

    connect(Sbtn_dal, &QAbstractButton::clicked, this, &TForm1::Sbtn_dalClick);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TForm1::SpeedButton2Click);
    for (const TSpeedButton* key : SB)
        connect(key, &QAbstractButton::clicked, this, [this, key] { SBDigitClick(key); });
    connect(SB_zpt, &QAbstractButton::clicked, this, &TForm1::SB_zptClick);
    connect(SB_bs, &QAbstractButton::clicked, this, &TForm1::SB_bsClick);
}

void TForm1::FormCreate()
{
    setMask(RoundedRectRegion(kWidth, kHeight, kCornerEllipse, kCornerEllipse));
    delenie::ProgramRandomSource().SeedRandom();
    for (TAutoSizeLabel* l : {L_pr1, L_pr2, L_otv, L_ver})
        l->SetCaption(QString());
    MoveToScreenPosition();
    Sbtn_dal->click();
}

void TForm1::MoveToScreenPosition()
{
    // The place is in screen pixels: on a scaled screen the window grows but
    // still starts at 120, 40.
    const qreal ratio = screen() != nullptr ? screen()->devicePixelRatio() : 1.0;
    move(QPointF(QPointF(kScreenPosition) / ratio).toPoint());
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Esc must work at once, without a click into the window first.
    activateWindow();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    FormKeyPress(event);
}

void TForm1::FormKeyPress(QKeyEvent* event)
{
    // Only Esc does anything; the keyboard enters no answer.
    event->accept();
    if (event->key() == Qt::Key_Escape)
        close();
}

void TForm1::Sbtn_dalClick()
{
    board_.NextExercise();
    ShowBoard();
    LayOutExerciseLine();
}

void TForm1::SpeedButton1Click()
{
    board_.CheckAnswer();
    ShowBoard();
}

void TForm1::SpeedButton2Click()
{
    close();
}

void TForm1::SBDigitClick(const TSpeedButton* key)
{
    board_.PressDigit(key->text().toInt());
    ShowBoard();
}

void TForm1::SB_zptClick()
{
    board_.PressComma();
    ShowBoard();
}

void TForm1::SB_bsClick()
{
    board_.PressBackspace();
    ShowBoard();
}

void TForm1::ShowBoard()
{
    // Colour first, so that a new verdict appears in its colour at once.
    L_ver->SetTextColour(ToQColor(board_.VerdictColour()));
    L_ver->SetCaption(FromBoard(board_.VerdictText()));
    L_otv->SetCaption(FromBoard(board_.AnswerText()));
    Lbl_z->SetCaption(FromBoard(board_.OperatorText()));
    L_pr1->SetCaption(FromBoard(board_.DividendText()));
    L_pr2->SetCaption(FromBoard(board_.DivisorText()));
}

void TForm1::LayOutExerciseLine()
{
    Lbl_z->move(L_pr1->x() + L_pr1->width(), Lbl_z->y());
    L_pr2->move(Lbl_z->x() + Lbl_z->width(), L_pr2->y());
    L_otv->move(L_pr2->x() + L_pr2->width(), L_otv->y());
}
