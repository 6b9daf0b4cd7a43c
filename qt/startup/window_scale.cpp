#include "window_scale.h"

#include "delenie/form_definition.h"
#include "delenie/scale_fit.h"
#include "printable_text.h"

#include <QRect>
#include <QScreen>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

namespace form = delenie::form;
using form::TScaleChoice;
using form::TScaleRoom;

namespace {

// Factors Qt can start with whatever the screen: its logical geometry is
// the screen's divided by the factor, in whole pixels.
constexpr double kSmallestFactorForQt = 1.0 / 1024;
constexpr double kLargestFactorForQt = 1024;

std::optional<double> ParseFactor(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || std::isnan(value))
        return std::nullopt;
    return value;
}

void StartApplication(std::unique_ptr<QApplication>& application, int& argc, char** argv, double factorForQt)
{
    application.reset();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factorForQt, 'g', 17));
    application = std::make_unique<QApplication>(argc, argv);
}

// Whether the window, placed as it places itself, lies inside the screen's
// available area at the screen's scale.
bool FitsAsDrawn(const QScreen& screen)
{
    const qreal ratio = screen.devicePixelRatio();
    if (!(ratio >= 1))
        return false;
    const QPoint place = (QPointF(form::kScreenLeft, form::kScreenTop) / ratio).toPoint();
    return screen.availableGeometry().contains(QRect(place, QSize(form::kWindowWidth, form::kWindowHeight)));
}

TScaleRoom RoomOn(const QScreen& screen)
{
    const QRect area = screen.availableGeometry();
    const qreal ratio = screen.devicePixelRatio(); // 1 but for rounding
    return {
        .windowLeft = form::kScreenLeft,
        .windowTop = form::kScreenTop,
        .windowWidth = form::kWindowWidth,
        .windowHeight = form::kWindowHeight,
        .availableRight = static_cast<int>(std::lround((area.x() + area.width()) * ratio)),
        .availableBottom = static_cast<int>(std::lround((area.y() + area.height()) * ratio)),
    };
}

void SayReplaced(const TScaleRequest& request, double wanted, double scale)
{
    if (std::isnan(wanted))
        std::fprintf(stderr, "delenie: QT_SCALE_FACTOR \"%s\" is no number; the window is drawn at scale %.4g\n",
                     PrintableText(request.text).c_str(), scale);
    else if (wanted < 1)
        std::fprintf(stderr, "delenie: scale %.4g is below 1; the window is drawn at scale %.4g\n", wanted, scale);
    else
        std::fprintf(stderr,
                     "delenie: at scale %.4g the window does not fit the screen; it is drawn at scale %.4g\n",
                     wanted, scale);
}

} // namespace

TScaleRequest TakeScaleRequest()
{
    TScaleRequest request;
    const char* text = std::getenv("QT_SCALE_FACTOR");
    if (text == nullptr || *text == '\0')
        return request;
    request.text = text;
    const std::optional<double> factor = ParseFactor(text);
    request.factor = factor.value_or(std::numeric_limits<double>::quiet_NaN());
    if (factor && *factor >= kSmallestFactorForQt && *factor <= kLargestFactorForQt) {
        request.factorForQt = *factor;
    } else {
        request.factorForQt = 1;
        unsetenv("QT_SCALE_FACTOR");
    }
    return request;
}

void FitWindowScale(std::unique_ptr<QApplication>& application, int& argc, char** argv,
                    const TScaleRequest& request)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    // The screen's own part of the scale: its dots per inch and
    // QT_SCREEN_SCALE_FACTORS.
    const double ratio = screen->devicePixelRatio();
    const double screenFactor = ratio / request.factorForQt;
    if (!(screenFactor > 0) || !std::isfinite(screenFactor))
        return;
    const double wanted = request.factor * screenFactor;
    // At 1 on a screen too small even for that, no scale would do better.
    if (wanted == ratio && (ratio == 1 || FitsAsDrawn(*screen)))
        return;

    StartApplication(application, argc, argv, 1 / screenFactor);
    screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const TScaleChoice choice = form::ChooseScale(wanted, RoomOn(*screen));
    StartApplication(application, argc, argv, choice.scale / screenFactor);
    if (choice.replaced)
        SayReplaced(request, wanted, choice.scale);
}
