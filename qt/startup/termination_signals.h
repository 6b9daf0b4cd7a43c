#pragma once

#include <QObject>

#include <array>

class QSocketNotifier;
class QWidget;

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C in a terminal) close the
// window as Esc does, so the program ends through its usual way with exit
// code 0, instead of being killed by the signals' default action.
//
// TTerminationSignals catches them from the first lines of main, before
// anything slow, so that one sent while the program starts ends it the same
// way; a launcher that blocked them does not keep them from it. The signal
// handler only writes a byte to a socket, where the byte waits until
// TTerminationWatch, once the window is made, reads it in the event loop
// and closes the window. While it lives, it is the one handler of those
// signals.
class TTerminationSignals {
public:
    TTerminationSignals();
    ~TTerminationSignals();
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;

    // Where the arrivals wait, or -1 when the signals keep their default action.
    int ArrivalSocket() const { return sockets_[1]; }

private:
    std::array<int, 2> sockets_{-1, -1};
};

class TTerminationWatch : public QObject {
    Q_OBJECT

public:
    TTerminationWatch(const TTerminationSignals& caught, QWidget& window);
    ~TTerminationWatch() override;
    TTerminationWatch(const TTerminationWatch&) = delete;
    TTerminationWatch& operator=(const TTerminationWatch&) = delete;

private:
    void Arrived();

    const int socket_;
    QWidget& window_;
    QSocketNotifier* notifier_ = nullptr;
};
