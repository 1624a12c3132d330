#pragma once
// The stall bound (HttpOptions::readTimeout) of the clients built for a profile. None, the usual
// case, leaves HttpOptions' own. Tests shorten it to show that a call asking for a longer wait of
// its own (CallOptions::readTimeout, as an SQS receive does) still gets its answer.

#include <chrono>
#include <optional>

namespace pelko::aws {

std::optional<std::chrono::milliseconds> profileClientReadTimeout();

// Sets the bound for its lifetime and puts the earlier one back afterwards.
class ScopedProfileClientReadTimeout {
public:
    explicit ScopedProfileClientReadTimeout(std::chrono::milliseconds readTimeout);
    ~ScopedProfileClientReadTimeout();
    ScopedProfileClientReadTimeout(const ScopedProfileClientReadTimeout&) = delete;
    ScopedProfileClientReadTimeout& operator=(const ScopedProfileClientReadTimeout&) = delete;

private:
    std::optional<std::chrono::milliseconds> previous_;
};

}  // namespace pelko::aws
