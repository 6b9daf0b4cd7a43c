// GoogleTest for the Windows builds, whose compilers use Windows' own
// threads: their libstdc++ has no std::mutex or std::condition_variable,
// which GoogleTest's Notification is made of. GoogleTest lets a build bring
// its own Notification; this one is a Windows event. Included ahead of
// every source that sees GoogleTest's headers.
#pragma once

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
public:
    Notification();
    ~Notification();
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    // Lets every thread waiting on it, and any that waits later, go on.
    void Notify();
    void WaitForNotification();

private:
    void* event_;
};

} // namespace testing::internal
