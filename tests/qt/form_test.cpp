#include "Unit1.h"
#include "application_title.h"
#include "window_alpha.h"
#include "../scripted_draws.h"
#include "delenie/form_definition.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>
#include <string_view>

// The window, found control by control through their object names.
class FormTest : public QObject {
    Q_OBJECT

private:
    // Every exercise drawn is 37,71 : 3 =, expecting 12,57.
    delenie::testing::TScriptedDraws draws_{{2, 11, 56}};
    std::unique_ptr<TForm1> form_;

    template <typename T = QWidget>
    T* Control(const char* name) const
    {
        auto* control = form_->findChild<T*>(QString::fromLatin1(name));
        if (control == nullptr)
            qFatal("no control %s", name);
        return control;
    }
    QString Text(const char* label) const { return Control<QLabel>(label)->text(); }
    static QPoint DesignedTopLeft(std::string_view name)
    {
        const delenie::form::TRect place = delenie::form::FindControl(name)->place;
        return {place.left, place.top};
    }
    QRect Place(const char* name) const { return Control(name)->geometry(); }
    // The colour the form gives a verdict, as the label's palette holds it.
    static QColor Colour(delenie::TVerdictColour verdict)
    {
        const delenie::TRgb rgb = delenie::RgbOf(verdict);
        return {rgb.red, rgb.green, rgb.blue};
    }
    void Click(const char* button) const { QTest::mouseClick(Control(button), Qt::LeftButton); }
    void Type(const QString& keys) const
    {
        for (const QChar k : keys) {
            if (k == QLatin1Char(','))
                Click("SB_zpt");
            else
                Click(QStringLiteral("SB%1").arg(k).toLatin1().constData());
        }
    }

private slots:
    void init()
    {
        form_ = std::make_unique<TForm1>(draws_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    void cleanup() { form_.reset(); }

    void opensOnTheFirstExerciseAtItsPlace()
    {
        QCOMPARE(form_->pos(), QPoint(delenie::form::kScreenLeft, delenie::form::kScreenTop));
        QCOMPARE(form_->size(), QSize(delenie::form::kWindowWidth, delenie::form::kWindowHeight));
        QVERIFY(form_->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(Text("L_pr1"), QStringLiteral("37,71"));
        QCOMPARE(Text("Lbl_z"), QStringLiteral(" : "));
        QCOMPARE(Text("L_pr2"), QStringLiteral("3 = "));
        QCOMPARE(Text("L_otv"), QString());
        QCOMPARE(Text("L_ver"), QString());
    }

    void chainsTheExerciseLineAfterNext()
    {
        Type(QStringLiteral("12"));
        Click("Sbtn_dal");
        const QRect dividend = Place("L_pr1");
        const QRect sign = Place("Lbl_z");
        const QRect divisor = Place("L_pr2");
        const QRect answer = Place("L_otv");
        QCOMPARE(dividend.topLeft(), DesignedTopLeft("L_pr1"));
        QCOMPARE(sign.topLeft(), QPoint(dividend.x() + dividend.width(), DesignedTopLeft("Lbl_z").y()));
        QCOMPARE(divisor.topLeft(), QPoint(sign.x() + sign.width(), DesignedTopLeft("L_pr2").y()));
        QCOMPARE(answer.topLeft(), QPoint(divisor.x() + divisor.width(), DesignedTopLeft("L_otv").y()));
        // Each label is as wide as its text; the empty answer as one space.
        const QFontMetrics numbers(Control("L_pr1")->font());
        QCOMPARE(dividend.size(), QSize(numbers.horizontalAdvance(QStringLiteral("37,71")), numbers.height()));
        QCOMPARE(answer.width(), numbers.horizontalAdvance(QLatin1Char(' ')));
    }

    void typingGrowsTheAnswerWithoutChaining()
    {
        const QRect before = Place("L_otv");
        const QRect divisor = Place("L_pr2");
        Type(QStringLiteral("1234567890"));
        QCOMPARE(Place("L_otv").topLeft(), before.topLeft());
        QVERIFY(Place("L_otv").width() > 100);
        QCOMPARE(Place("L_pr2"), divisor);
    }

    void everyKeyAppendsItsCaption()
    {
        QString expected;
        for (const char* key : {"SB7", "SB8", "SB9", "SB4", "SB5", "SB6", "SB1", "SB2", "SB3", "SB0"}) {
            QCOMPARE(Control<QAbstractButton>(key)->text(), QString(QLatin1Char(key[2])));
            Click(key);
            expected += QLatin1Char(key[2]);
            QCOMPARE(Text("L_otv"), expected);
        }
        Click("SB_zpt");
        Click("SB_zpt");
        QCOMPARE(Text("L_otv"), expected + QLatin1Char(','));
        Click("SB_bs");
        Click("SB_bs");
        expected.chop(1);
        QCOMPARE(Text("L_otv"), expected);
    }

    void aDoubleClickEntersTheDigitTwice()
    {
        // A real double click: press, release, double-click, release.
        QWidget* key = Control("SB5");
        const QPoint centre = key->rect().center();
        QTest::mousePress(key, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(key, Qt::LeftButton, {}, centre);
        QTest::mouseDClick(key, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(key, Qt::LeftButton, {}, centre);
        QCOMPARE(Text("L_otv"), QStringLiteral("55"));
    }

    void aPressReleasedElsewhereIsNoClick()
    {
        QWidget* key = Control("SB5");
        QTest::mousePress(key, Qt::LeftButton, {}, key->rect().center());
        QTest::mouseRelease(key, Qt::LeftButton, {}, QPoint(-20, -20));
        QCOMPARE(Text("L_otv"), QString());
    }

    void checkShowsTheVerdictInItsColour()
    {
        Type(QStringLiteral("12,5"));
        Click("SpeedButton1");
        auto* verdict = Control<QLabel>("L_ver");
        QCOMPARE(verdict->text(), QStringLiteral("ошибка"));
        QCOMPARE(verdict->palette().color(QPalette::WindowText), Colour(delenie::TVerdictColour::Red));
        Type(QStringLiteral("7"));
        QCOMPARE(verdict->text(), QString());
        Click("SpeedButton1");
        QCOMPARE(verdict->text(), QStringLiteral("верно"));
        QCOMPARE(verdict->palette().color(QPalette::WindowText), Colour(delenie::TVerdictColour::Green));
        Click("Sbtn_dal");
        QCOMPARE(verdict->text(), QString());
        QCOMPARE(verdict->palette().color(QPalette::WindowText), Colour(delenie::TVerdictColour::Green));
        const delenie::form::TRect place = delenie::form::FindControl("L_ver")->place;
        QCOMPARE(verdict->geometry(), QRect(place.left, place.top, place.width, place.height));
    }

    void onlyEscapeDoesAnything()
    {
        for (const Qt::Key key : {Qt::Key_5, Qt::Key_Comma, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_A, Qt::Key_Space})
            QTest::keyClick(form_.get(), key);
        QCOMPARE(Text("L_otv"), QString());
        QVERIFY(form_->isVisible());
        QTest::keyClick(form_.get(), Qt::Key_Escape);
        QVERIFY(!form_->isVisible());
    }

    void exitButtonCloses()
    {
        Click("SpeedButton2");
        QVERIFY(!form_->isVisible());
    }

    void maskLeavesTheCornersOut()
    {
        constexpr int right = delenie::form::kWindowWidth - 1;
        constexpr int bottom = delenie::form::kWindowHeight - 1;
        const QRegion mask = form_->mask();
        for (const QPoint outside : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom),
                                     QPoint(2, 2), QPoint(right + 1, 300), QPoint(196, bottom + 1)})
            QVERIFY2(!mask.contains(outside), qPrintable(QStringLiteral("%1,%2").arg(outside.x()).arg(outside.y())));
        for (const QPoint inside : {QPoint(12, 0), QPoint(0, 12), QPoint(4, 4), QPoint(196, 306), QPoint(right, 306),
                                    QPoint(right - 12, 0), QPoint(right - 4, bottom - 4)})
            QVERIFY2(mask.contains(inside), qPrintable(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y())));
        QCOMPARE(mask.boundingRect(), QRect(0, 0, delenie::form::kWindowWidth, delenie::form::kWindowHeight));
    }

    // With an alpha channel, as where a compositor draws the window, the
    // pixels the mask cuts are exactly the transparent ones: 136 in the four
    // corners, everything else opaque.
    void theCutCornersAreTheTransparentPixels()
    {
        TForm1 seeThrough(draws_);
        LetCornersShowThrough(seeThrough);
        seeThrough.show();
        QVERIFY(QTest::qWaitForWindowExposed(&seeThrough));
        const QImage image = seeThrough.grab().toImage();
        QCOMPARE(image.size(), QSize(delenie::form::kWindowWidth, delenie::form::kWindowHeight));
        const QRegion mask = seeThrough.mask();
        int cut = 0;
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = mask.contains(QPoint(x, y));
                const int alpha = qAlpha(image.pixel(x, y));
                cut += inside ? 0 : 1;
                wrong += (inside ? alpha != 255 : alpha != 0) ? 1 : 0;
            }
        }
        QCOMPARE(cut, 136);
        QCOMPARE(wrong, 0);
        QVERIFY(seeThrough.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(!form_->testAttribute(Qt::WA_TranslucentBackground));
    }

    // Every control of the form definition, in its painting order, at its
    // place, in its font and with its caption. The chained labels are laid
    // out behind each other (see chainsTheExerciseLineAfterNext) and the
    // auto-size ones take their text's size: their designed top-left, or
    // top alone, holds.
    void controlsStandInTheirPlacesAndPaintingOrder()
    {
        using namespace delenie::form;
        QStringList order;
        for (const TControlDef& def : kControls) {
            const QString name = QString::fromUtf8(def.name.data(), qsizetype(def.name.size()));
            order << name;
            const QByteArray latin = name.toLatin1();
            const QWidget* control = Control(latin.constData());
            const QRect place(def.place.left, def.place.top, def.place.width, def.place.height);
            if (def.chained)
                QCOMPARE(control->y(), place.y());
            else if (def.autoSize)
                QCOMPARE(control->pos(), place.topLeft());
            else
                QCOMPARE(control->geometry(), place);
            if (def.font.characterHeight > 0) {
                QCOMPARE(control->font().pixelSize(), def.font.characterHeight);
                QCOMPARE(control->font().bold(), def.font.bold);
            }
            if (def.kind == TControlKind::SpeedButton)
                QCOMPARE(qobject_cast<const QAbstractButton*>(control)->text(),
                         QString::fromUtf8(def.caption.data(), qsizetype(def.caption.size())));
        }
        // The screen reader's announcer paints nothing: it is never shown.
        QStringList children;
        QStringList unseen;
        for (const QObject* child : form_->children())
            if (child->isWidgetType())
                (static_cast<const QWidget*>(child)->isVisibleTo(form_.get()) ? children : unseen) << child->objectName();
        QCOMPARE(children, order);
        QCOMPARE(unseen, QStringList{QStringLiteral("Announcer")});
    }

    void buttonsNeverTakeTheFocus()
    {
        for (auto* button : form_->findChildren<QAbstractButton*>())
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QCOMPARE(form_->findChildren<QAbstractButton*>().size(), 15);
    }

    void fontsResolveToTheLiberationFaces()
    {
        QCOMPARE(QFontInfo(Control("L_pr1")->font()).family(), QStringLiteral("Liberation Serif"));
        QCOMPARE(QFontInfo(Control("Sbtn_dal")->font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(Control("L_ver")->font()).family(), QStringLiteral("Liberation Sans"));
    }

    void titleComesFromTheProgramFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << QStringLiteral("/usr/bin/delenie") << QStringLiteral("Delenie");
        QTest::newRow("upper case with extension") << QStringLiteral("C:/prog/DELENIE.EXE") << QStringLiteral("Delenie");
        QTest::newRow("cut at the first dot") << QStringLiteral("my.prog.bin") << QStringLiteral("My");
    }
    void titleComesFromTheProgramFile()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ApplicationTitle(path), title);
    }
};

QTEST_MAIN(FormTest)
#include "form_test.moc"
