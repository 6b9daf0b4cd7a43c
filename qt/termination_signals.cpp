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

TTerminationSignals::TTerminationSignals(QWidget& window) : window_(window)
{
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets_.data()) != 0)
        return; // the signals keep their default action
    WakeSocket() = sockets_[0];
    notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TTerminationSignals::Arrived);

    struct sigaction action {};
    action.sa_handler = WakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kEndingSignals)
        sigaction(signal, &action, nullptr);
}

TTerminationSignals::~TTerminationSignals()
{
    if (notifier_ == nullptr)
        return;
    for (const int signal : kEndingSignals)
        std::signal(signal, SIG_DFL);
    WakeSocket() = -1;
    notifier_->setEnabled(false);
    close(sockets_[0]);
    close(sockets_[1]);
}

void TTerminationSignals::Arrived()
{
    char bytes[16];
    while (read(sockets_[1], bytes, sizeof bytes) > 0) {
    }
    window_.close();
}
