#include "screen_reader_arrival.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString kConnectionName = QStringLiteral("delenie-screen-reader-arrival");

// What the announcer raises: a notification shown again with each text.
// A listener for it, or for any wider class of events (down to all of
// them, an empty name), hears the announcements. The registry names events
// as "Object:StateChanged:Showing", its clients as
// "object:state-changed:showing".
bool HearsAnnouncements(QString event)
{
    static const QString kShowing = QStringLiteral("object:statechanged:showing");
    return kShowing.startsWith(event.remove(QLatin1Char('-')).toLower());
}

} // namespace

TScreenReaderArrival::TScreenReaderArrival(QObject* parent) : QObject(parent) {}

TScreenReaderArrival::~TScreenReaderArrival()
{
    if (connected_)
        QDBusConnection::disconnectFromBus(kConnectionName);
}

void TScreenReaderArrival::Watch()
{
    if (watching_)
        return;
    watching_ = true;
    // Where the desktop names the bus itself, as Qt and the AT-SPI library
    // read it.
    const QString named = qEnvironmentVariable("AT_SPI_BUS_ADDRESS");
    if (!named.isEmpty()) {
        Listen(named);
        return;
    }
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return;
    // Asked without waiting, so the window stays responsive while the bus
    // answers, and without starting the bus's launcher where none runs.
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                      QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
    ask.setAutoStartService(false);
    auto* answer = new QDBusPendingCallWatcher(session.asyncCall(ask), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QString> address = *call;
        call->deleteLater();
        if (address.isValid() && !address.value().isEmpty())
            Listen(address.value());
    });
}

void TScreenReaderArrival::Listen(const QString& address)
{
    QDBusConnection bus = QDBusConnection::connectToBus(address, kConnectionName);
    connected_ = true;
    if (!bus.isConnected())
        return;
    bus.connect(QString(), QStringLiteral("/org/a11y/atspi/registry"), QStringLiteral("org.a11y.atspi.Registry"),
                QStringLiteral("EventListenerRegistered"), this, SLOT(OnListenerRegistered(QString, QString)));
}

void TScreenReaderArrival::OnListenerRegistered(const QString& listener, const QString& event)
{
    if (!HearsAnnouncements(event) || heard_.contains(listener))
        return;
    heard_.insert(listener);
    emit Arrived();
}
