#include "termination_signals.h"

#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kEndingSignals{SIGTERM, SIGINT, SIGHUP};

// The socket the handler writes to: a signal handler is a plain function
// and can reach nothing else.
volatile sig_atomic_t& WakeSocket()
{
    static volatile sig_atomic_t socket = -1;
    return socket;
}

extern "C" void WakeEventLoop(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(WakeSocket(), &byte, 1);
    errno = savedErrno;
}

} // namespace

TTerminationSignals::TTerminationSignals()
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets_.data()) != 0) {
        sockets_ = {-1, -1};
        return; // the signals keep their default action
    }
    WakeSocket() = sockets_[0];

    struct sigaction action {};
    action.sa_handler = WakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) {
        sigaction(signal, &action, nullptr);
        sigaddset(&ending, signal);
    }
    // Before any thread starts: every later one inherits the mask.
    sigprocmask(SIG_UNBLOCK, &ending, nullptr);
}

TTerminationSignals::~TTerminationSignals()
{
    if (sockets_[0] == -1)
        return;
    for (const int signal : kEndingSignals)
        std::signal(signal, SIG_DFL);
    WakeSocket() = -1;
    close(sockets_[0]);
    close(sockets_[1]);
}

TTerminationWatch::TTerminationWatch(const TTerminationSignals& caught, QWidget& window)
    : socket_(caught.ArrivalSocket()), window_(window)
{
    if (socket_ == -1)
        return;
    // A byte already waiting makes the socket readable: the window closes
    // as soon as the event loop runs.
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TTerminationWatch::Arrived);
}

TTerminationWatch::~TTerminationWatch()
{
    if (notifier_ != nullptr)
        notifier_->setEnabled(false);
}

void TTerminationWatch::Arrived()
{
    char bytes[16];
    while (read(socket_, bytes, sizeof bytes) > 0) {
    }
    window_.close();
}
