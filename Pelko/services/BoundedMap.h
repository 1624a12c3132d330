#pragma once
// One blocking call per input, a few at a time: for a service that reads each entry of a list with
// a request of its own (the description of each export of a table, the attributes of each queue or
// topic). A bounded number of requests is in flight, however long the list, instead of one thread
// and one request per entry at once; the results come back in the order of the inputs.
//
//   std::vector<std::optional<DynamoDBExport>> described =
//       mapWithConcurrency(arns, 6, [&](const std::string& arn) { return describe(arn); });
//
// At most `limit` calls run at once (0 counts as 1), one of them on the calling thread, which
// returns when every call has ended. `call` runs on several threads at the same time, so whatever
// it shares must be safe for that. The calling thread's current cancellation is current on every
// thread that runs a call, and is checked before each call, so a load given up on stops at its
// next entry. When a call throws, no further call starts; those under way end, then the failure of
// the first input (in input order) that failed is thrown.
//
// mapSkippingFailures is for listings where one unreadable entry (deleted since the listing, hidden
// by a policy) is left out rather than failing the list: an entry whose call throws has no result,
// the others keep their order. When every entry failed, the first failure is thrown, so a refused
// listing is not shown as an empty one; a cancelled load is thrown as such.

#include "Pelko/services/CancellationToken.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace pelko {

template <typename Input, typename Call>
auto mapWithConcurrency(const std::vector<Input>& inputs, size_t limit, Call&& call)
    -> std::vector<std::decay_t<std::invoke_result_t<Call&, const Input&>>> {
    using Result = std::decay_t<std::invoke_result_t<Call&, const Input&>>;
    static_assert(!std::is_void_v<Result>, "the call returns the value of its input");

    const size_t count = inputs.size();
    std::vector<std::optional<Result>> results(count);
    std::vector<std::exception_ptr> failures(count);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    const CancellationToken* const cancellation = CancellationScope::current();
    auto work = [&] {
        while (!failed.load(std::memory_order_acquire)) {
            const size_t i = next.fetch_add(1, std::memory_order_relaxed);
            if (i >= count) return;
            try {
                CancellationScope::throwIfCancelled();
                results[i].emplace(std::invoke(call, inputs[i]));
            } catch (...) {
                failures[i] = std::current_exception();
                failed.store(true, std::memory_order_release);
            }
        }
    };

    const size_t threads = std::min(std::max<size_t>(limit, 1), count);
    std::vector<std::thread> helpers;
    helpers.reserve(threads > 0 ? threads - 1 : 0);
    for (size_t t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back([&] {
                if (!cancellation) return work();
                CancellationScope scope(*cancellation);
                work();
            });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: fewer calls at once, the same results
        }
    }
    work();
    for (std::thread& helper : helpers) helper.join();

    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
    std::vector<Result> out;
    out.reserve(count);
    for (std::optional<Result>& result : results) out.push_back(std::move(*result));
    return out;
}

template <typename Input, typename Call>
auto mapSkippingFailures(const std::vector<Input>& inputs, size_t limit, Call&& call)
    -> std::vector<std::decay_t<std::invoke_result_t<Call&, const Input&>>> {
    using Result = std::decay_t<std::invoke_result_t<Call&, const Input&>>;
    struct Outcome {
        std::optional<Result> value;
        std::exception_ptr failure;
    };
    std::vector<Outcome> outcomes = mapWithConcurrency(inputs, limit, [&](const Input& input) {
        Outcome outcome;
        try {
            outcome.value.emplace(std::invoke(call, input));
        } catch (const OperationCancelled&) {
            throw;
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    });
    std::vector<Result> out;
    out.reserve(outcomes.size());
    std::exception_ptr firstFailure;
    for (Outcome& outcome : outcomes) {
        if (outcome.value) {
            out.push_back(std::move(*outcome.value));
        } else if (!firstFailure) {
            firstFailure = outcome.failure;
        }
    }
    if (out.empty() && firstFailure) std::rethrow_exception(firstFailure);
    return out;
}

}  // namespace pelko
