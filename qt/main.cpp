#include "Unit1.h"
#include "accessibility/accessible_factory.h"
#include "window_alpha.h"

#include "startup/address_space_limit.h"
#include "startup/descriptor_limit.h"
#include "startup/display_check.h"
#include "startup/font_warm_up.h"
#include "startup/platform_check.h"
#include "startup/runtime_folder.h"
#include "startup/screen_reader_reach.h"
#include "startup/session_bus.h"
#include "startup/standard_streams.h"
#include "startup/termination_signals.h"
#include "startup/wayland_ending.h"
#include "startup/window_gone_watch.h"
#include "startup/window_scale.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

int Refuse(const std::string& why)
{
    std::fprintf(stderr, "delenie: %s\n", why.c_str());
    return EXIT_FAILURE;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything opens a file or writes a line.
    MakeStandardStreamsSafe();
    // Nothing is started for a platform that shows no window, under limits
    // the window cannot live within, or for a display that cannot be opened.
    if (const auto refusal = PlatformRefusal(std::getenv("QT_QPA_PLATFORM")))
        return Refuse(*refusal);
    const std::vector<std::string_view> platforms = PlatformsToTry();
    if (const auto refusal = DescriptorLimitRefusal(platforms))
        return Refuse(*refusal);
    if (const auto refusal = AddressSpaceRefusal(platforms))
        return Refuse(*refusal);
    // Before anything slow, and before the first thread, which inherits the
    // signal mask.
    const TTerminationSignals endingSignals;
    TDisplayCheck display(platforms);
    if (const auto& problem = display.Problem())
        return Refuse(*problem);
    // These change the environment, so they come before the first thread.
    KeepSessionBusFromStarting();
    KeepRuntimeFolderUnmade();
    KeepInReachOfLateScreenReader();
    const TScaleRequest scale = TakeScaleRequest();

    TFontWarmUp fonts;
    // The program reads no command line: Qt sees only the program's name, so
    // options such as -reverse or -style cannot change the window.
    int qtArgc = argc > 0 ? 1 : 0;
    auto application = std::make_unique<QApplication>(qtArgc, argv);
    fonts.Join();
    if (!IsWindowPlatform(QGuiApplication::platformName().toStdString()))
        return Refuse("the platform \"" + QGuiApplication::platformName().toStdString() + "\" shows no window");
    FitWindowScale(application, qtArgc, argv, scale);
    display.Release();
    // The desktop entry's id: Wayland compositors match the window to it.
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.delenie.Delenie"));
    // Read as the PNG it is: guessing the format would load every image plugin to ask it.
    QImageReader icon(QStringLiteral(":/delenie/ru.delenie.Delenie.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QPixmap::fromImage(icon.read()));

    InstallAccessibleFactory();
    {
        TForm1 form;
        if (CompositorDrawsWindows())
            LetCornersShowThrough(form);
        const TTerminationWatch endingWatch(endingSignals, form);
        form.show();
        const TWindowGoneWatch goneWatch(form);
        QApplication::exec();
    }
    EndBeforeWaylandTeardown();
    return 0;
}
