#pragma once

#include <QObject>
#include <QSet>
#include <QString>

// Tells when a screen reader comes to the desktop while the window is open:
// Orca started after the program asks the accessibility registry for the
// events it presents, and the registry tells every program so. The window
// then says to it what it missed at start.
class TScreenReaderArrival : public QObject {
    Q_OBJECT

public:
    explicit TScreenReaderArrival(QObject* parent);
    ~TScreenReaderArrival() override;

    // Starts listening to the registry, once; where there is no session bus
    // or no accessibility bus, nothing is heard.
    void Watch();

signals:
    void Arrived();

private slots:
    void OnListenerRegistered(const QString& listener, const QString& event);

private:
    void Listen(const QString& address);

    bool watching_ = false;
    bool connected_ = false;
    // The clients that already asked for a notification's showing.
    QSet<QString> heard_;
};
