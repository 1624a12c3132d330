#pragma once
// An open state (StateTable.h) whose texts the table does not know read exactly as AWS sent them,
// rather than with capitalised words: for values a screen must show as the API wrote them (an
// Amplify status such as "QUEUED" stays "QUEUED"). Everything else is OpenState's.
//
//   using JobStatus = OpenStateAsSent<JobStatusCase, kJobStatusRows>;

#include "Pelko/models/StateTable.h"

#include <string>
#include <string_view>
#include <utility>

namespace pelko {

template <typename CaseT, const auto& Rows>
struct OpenStateAsSent : OpenState<CaseT, Rows> {
    using Base = OpenState<CaseT, Rows>;

    OpenStateAsSent() = default;
    OpenStateAsSent(Base state) : Base(std::move(state)) {}

    static OpenStateAsSent fromApi(std::string_view text) { return Base::fromApi(text); }
    static OpenStateAsSent other(std::string text) { return Base::other(std::move(text)); }

    // The row's label, else the carried text as sent ("unknown" when AWS sent none).
    std::string label() const {
        const auto* row = stateRow(Rows, this->value);
        return row ? std::string(row->label) : this->otherText;
    }
};

}  // namespace pelko
