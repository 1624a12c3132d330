#pragma once
// Waits of the view-model and widget tests: processing events until a condition holds, and
// letting work on the thread pool finish and deliver its answers.
//
// A test waits for the very thing it then asserts. Most waits are waitUntil(condition) on that
// thing itself: a sheet gone (`!sheet` on its QPointer, as a closed sheet is deleted in a later
// event than the one that ended its work), an id shown, a text in the banner. Only what cannot be
// waited for as a condition (that nothing more happens, that no request is sent) needs a point
// where everything started has ended: drainAsync(). The thread pool alone going idle is no such
// point: the answers of its work are then still queued for the UI thread, and an answer may start
// more work.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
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

// Lets every task of the global thread pool finish and every answer it posted reach the UI thread,
// round after round until a round starts no more work: an answer that starts another task (a
// reload after an action, the next page, a detail after a list) is waited for in turn, and widgets
// closed meanwhile are deleted. Returns false when the pool is still busy after `timeoutMs` (a
// task waits for something that does not come).
inline bool drainAsync(int timeoutMs = 30000) {
    QThreadPool* pool = QThreadPool::globalInstance();
    QElapsedTimer timer;
    timer.start();
    // Two quiet rounds in a row: an answer delivered in the first may have posted an event of its
    // own (a queued call) that starts work only in the second.
    for (int quietRounds = 0; quietRounds < 2;) {
        const int left = timeoutMs - static_cast<int>(timer.elapsed());
        if (left <= 0 || !pool->waitForDone(left)) return false;
        // A task posts its answer before it ends, so every answer of the work done so far is queued.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // A task started by an answer counts as active from its start until it ends.
        quietRounds = pool->activeThreadCount() == 0 ? quietRounds + 1 : 0;
    }
    return true;
}

}  // namespace pelko::test
