#pragma once
// Running blocking work (service calls, file reads) off the main thread.
//
//   runAsync(this, [service, name] { return service->describeAlarms(); },
//            [this](AsyncResult<std::vector<Alarm>> result) {
//                if (result.ok()) setItems(result.takeValue());
//                else setErrorMessage(userFacingMessage(result.error()));
//            });
//
// `work` runs on a QThreadPool (the global one unless another is given). Its value, or the
// exception it threw, is handed to `done` on the main thread, but only while `receiver` still
// exists: a view model destroyed while its call is in flight never hears the answer. `done` must
// not capture anything that can die before `receiver` without being guarded separately.
//
// Answers that arrive after a newer request was started are a separate matter: number requests
// with RequestSequence (RequestSequence.h) and drop the stale ones in `done`. Work wrapped in
// cancellable(token, work) also stops sending once its token is cancelled: it does not start when
// cancelled while still queued, and runs with the token as its thread's current cancellation
// (CancellationScope), which the paging loop and every service operation check before they send.
// It then ends with OperationCancelled, an error that no screen shows.

#include "Pelko/services/CancellationToken.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QRunnable>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace pelko {

// The value or the error of one finished piece of work.
template <typename T>
class AsyncResult {
public:
    static AsyncResult success(T value) {
        AsyncResult r;
        r.value_.emplace(std::move(value));
        return r;
    }
    static AsyncResult failure(std::exception_ptr error) {
        AsyncResult r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Only when ok().
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    T takeValue() { return std::move(*value_); }
    // Only when !ok().
    const std::exception_ptr& error() const { return error_; }
    // Throws the error again (for code that prefers try/catch).
    const T& get() const {
        if (!ok()) std::rethrow_exception(error_);
        return *value_;
    }

private:
    std::optional<T> value_;
    std::exception_ptr error_;
};

template <>
class AsyncResult<void> {
public:
    static AsyncResult success() { return AsyncResult(); }
    static AsyncResult failure(std::exception_ptr error) {
        AsyncResult r;
        r.error_ = std::move(error);
        return r;
    }
    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const std::exception_ptr& error() const { return error_; }
    void get() const {
        if (error_) std::rethrow_exception(error_);
    }

private:
    std::exception_ptr error_;
};

// The outcome without its value, for a caller that only learns whether the work succeeded.
template <typename T>
AsyncResult<void> withoutValue(const AsyncResult<T>& result) {
    return result.ok() ? AsyncResult<void>::success() : AsyncResult<void>::failure(result.error());
}

namespace detail {

template <typename Work>
using WorkResult = std::decay_t<std::invoke_result_t<std::decay_t<Work>&>>;

template <typename Work>
AsyncResult<WorkResult<Work>> invokeCatching(Work& work) {
    using R = WorkResult<Work>;
    try {
        if constexpr (std::is_void_v<R>) {
            work();
            return AsyncResult<void>::success();
        } else {
            return AsyncResult<R>::success(work());
        }
    } catch (...) {
        return AsyncResult<R>::failure(std::current_exception());
    }
}

template <typename F>
class FunctionRunnable final : public QRunnable {
public:
    explicit FunctionRunnable(F f) : f_(std::move(f)) { setAutoDelete(true); }
    void run() override { f_(); }

private:
    F f_;
};

// Runs `f` on the main thread, later, unless the application is already gone.
template <typename F>
void postToMainThread(F f) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    auto shared = std::make_shared<F>(std::move(f));
    QMetaObject::invokeMethod(app, [shared] { (*shared)(); }, Qt::QueuedConnection);
}

}  // namespace detail

// `work` under `cancel`: skipped (OperationCancelled) when cancelled before it starts, and run with
// `cancel` as the thread's current cancellation.
template <typename Work>
auto cancellable(CancellationToken cancel, Work&& work) {
    return [cancel = std::move(cancel), work = std::forward<Work>(work)]() mutable -> detail::WorkResult<Work> {
        cancel.throwIfCancelled();
        CancellationScope scope(cancel);
        return work();
    };
}

template <typename Work, typename Done>
void runAsync(QObject* receiver, Work&& work, Done&& done, QThreadPool* pool = nullptr) {
    using R = detail::WorkResult<Work>;
    if (pool == nullptr) pool = QThreadPool::globalInstance();
    QPointer<QObject> guard(receiver);
    auto task = [guard, work = std::forward<Work>(work), done = std::forward<Done>(done)]() mutable {
        AsyncResult<R> result = detail::invokeCatching(work);
        detail::postToMainThread(
            [guard, done = std::move(done), result = std::move(result)]() mutable {
                if (guard.isNull()) return;
                done(std::move(result));
            });
    };
    pool->start(new detail::FunctionRunnable<decltype(task)>(std::move(task)));
}

}  // namespace pelko
