#pragma once

#include <QObject>

#include <array>

class QSocketNotifier;
class QWidget;

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in a terminal) close the
// window as Esc does, so the program ends through its usual way with exit
// code 0, instead of being killed by the signals' default action. The
// signal handler only writes a byte to a socket; the window is closed from
// the event loop, where Qt may be called. While this lives, it is the one
// handler of those signals.
class TTerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TTerminationSignals(QWidget& window);
    ~TTerminationSignals() override;
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

private:
    void Arrived();

    QWidget& window_;
    std::array<int, 2> sockets_{-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};
