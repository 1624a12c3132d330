#pragma once
// Waits of the view-model and widget tests: processing events until a condition holds, and
// letting work on the thread pool finish and deliver its answers.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>

#include <functional>

namespace pelko::test {

// Processes events until `done` holds or the time runs out; returns whether it holds. The default
// bound is generous for a busy machine: a condition that holds returns at once, however long the
// bound.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Lets every running pool task finish and every answer it posted be delivered.
inline void drainAsync() {
    QThreadPool::globalInstance()->waitForDone();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

}  // namespace pelko::test
