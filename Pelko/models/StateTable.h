#pragma once
// Resource states as AWS sends them, mapped by one table per resource: each row names a case,
// the exact API text, the label the screens show and the colour of its dot.
//
//   enum class StateCase { other, available, pending };
//   static constexpr std::array<StateRow<StateCase>, 2> kStateRows{{
//       {StateCase::available, "available", "Available", NamedColor::green},
//       {StateCase::pending, "pending", "Pending", NamedColor::orange},
//   }};
//   using State = OpenState<StateCase, kStateRows>;   // any other text rides in `other`
//
// Texts are compared exactly (case-sensitive): "Available" is not "available".

#include "Pelko/models/NamedColor.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pelko {

// The text an open state carries when AWS sent none.
inline constexpr std::string_view kUnknownStateText = "unknown";

template <typename Case>
struct StateRow {
    Case value;
    std::string_view apiText;
    std::string_view label;
    NamedColor color;
};

// Each white-space separated word with its first character in upper case and the others in lower
// case (ASCII letters; other bytes unchanged): "in use" -> "In Use", "ActiveNonInvocable" ->
// "Activenoninvocable", "failed-insufficient-capacity" -> "Failed-insufficient-capacity".
std::string capitalizedWords(std::string_view text);

// The row of `value`, or none when the table has no row for it.
template <typename Case, std::size_t N>
constexpr const StateRow<Case>* stateRow(const std::array<StateRow<Case>, N>& rows, Case value) {
    for (const StateRow<Case>& row : rows) {
        if (row.value == value) return &row;
    }
    return nullptr;
}

// For a closed set whose last row is its catch-all case (such as `unknown`): the row of `value`,
// else that last row.
template <typename Case, std::size_t N>
constexpr const StateRow<Case>& stateRowOrLast(const std::array<StateRow<Case>, N>& rows, Case value) {
    const StateRow<Case>* row = stateRow(rows, value);
    return row ? *row : rows.back();
}

// The case whose API text equals `apiText` exactly, or none.
template <typename Case, std::size_t N>
constexpr std::optional<Case> stateCase(const std::array<StateRow<Case>, N>& rows, std::string_view apiText) {
    for (const StateRow<Case>& row : rows) {
        if (row.apiText == apiText) return row.value;
    }
    return std::nullopt;
}

// A state with the cases of `Rows` and `Case::other`, which carries any other text AWS sends
// ("unknown" when it sent none). Its label is the row's label, else the carried text with
// capitalised words; its colour the row's colour, else gray.
template <typename CaseT, const auto& Rows>
struct OpenState {
    using Case = CaseT;

    Case value = Case::other;
    std::string otherText{kUnknownStateText};  // only meaningful for Case::other

    static OpenState fromApi(std::string_view text) {
        if (const auto known = stateCase(Rows, text)) return {*known, {}};
        return other(std::string(text));
    }
    static OpenState other(std::string text) { return {Case::other, std::move(text)}; }

    // The API text of the case, or the carried text.
    std::string text() const {
        const auto* row = stateRow(Rows, value);
        return row ? std::string(row->apiText) : otherText;
    }
    std::string label() const {
        const auto* row = stateRow(Rows, value);
        return row ? std::string(row->label) : capitalizedWords(otherText);
    }
    NamedColor color() const {
        const auto* row = stateRow(Rows, value);
        return row ? row->color : NamedColor::gray;
    }

    bool is(Case c) const { return value == c; }
    bool operator==(const OpenState& o) const {
        return value == o.value && (value != Case::other || otherText == o.otherText);
    }
};

}  // namespace pelko
