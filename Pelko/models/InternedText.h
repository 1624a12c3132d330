#pragma once
// InternedText: an optional, immutable text kept once per process however many records hold it.
//
// A list screen holds up to 100,000 records, and many of their fields take one of a few values that
// most records share: the VPC, subnet, image, zone, key pair or instance profile of a fleet. As a
// std::optional<std::string> each such field costs 40 bytes in the record plus a heap block for
// texts beyond 15 characters; as an InternedText it is one pointer to an entry that every record
// with the same text shares (counted, and given back when the last record holding it goes).
//
// It reads like the std::optional<std::string> it replaces:
//
//   instance.vpcId = aws::optionalText(item, "vpcId");   // or "vpc-1", or std::nullopt
//   if (instance.vpcId) label = qs(*instance.vpcId);
//   const std::string zone = instance.availabilityZone.value_or("-");
//   if (instance.vpcId == filter) ...                  // a text, an optional text, or another one
//
// Two InternedTexts are equal when they hold the same text (one pointer comparison: equal texts
// share their entry), or when both are absent; an empty text is a value, not an absence.
// For fields whose values are mostly distinct (ids, names, addresses) a plain string is smaller:
// the shared entry costs more than the text it saves.
//
// Thread-safe: records are made on worker threads and copied and freed on any thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace pelko {

class InternedText {
public:
    // Absent.
    InternedText() noexcept = default;
    InternedText(std::nullopt_t) noexcept {}
    // The shared entry of this text (made when no record holds it yet).
    InternedText(std::string_view text);
    InternedText(const char* text) : InternedText(std::string_view(text)) {}
    InternedText(const std::string& text) : InternedText(std::string_view(text)) {}
    InternedText(const std::optional<std::string>& text);

    InternedText(const InternedText& other) noexcept : entry_(other.entry_) { retain(); }
    InternedText(InternedText&& other) noexcept : entry_(other.entry_) { other.entry_ = nullptr; }
    InternedText& operator=(const InternedText& other) noexcept {
        InternedText copy(other);
        swap(copy);
        return *this;
    }
    InternedText& operator=(InternedText&& other) noexcept {
        InternedText moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~InternedText() { release(); }

    bool has_value() const noexcept { return entry_ != nullptr; }
    explicit operator bool() const noexcept { return has_value(); }
    // The text; only when there is one (as with std::optional).
    const std::string& operator*() const noexcept { return entry_->text; }
    const std::string* operator->() const noexcept { return &entry_->text; }
    // The text; std::bad_optional_access when there is none.
    const std::string& value() const;
    std::string value_or(std::string_view fallback) const {
        return entry_ ? entry_->text : std::string(fallback);
    }
    void reset() noexcept {
        release();
        entry_ = nullptr;
    }
    void swap(InternedText& other) noexcept { std::swap(entry_, other.entry_); }

    operator std::optional<std::string>() const {
        return entry_ ? std::optional<std::string>(entry_->text) : std::nullopt;
    }

    friend bool operator==(const InternedText& a, const InternedText& b) noexcept { return a.entry_ == b.entry_; }
    friend bool operator==(const InternedText& a, std::nullopt_t) noexcept { return !a.entry_; }
    // Equal when there is a text and it is this one.
    friend bool operator==(const InternedText& a, std::string_view text) noexcept {
        return a.entry_ && a.entry_->text == text;
    }
    friend bool operator==(const InternedText& a, const std::string& text) noexcept {
        return a == std::string_view(text);
    }
    friend bool operator==(const InternedText& a, const char* text) noexcept { return a == std::string_view(text); }
    friend bool operator==(const InternedText& a, const std::optional<std::string>& text) noexcept {
        return text ? a == std::string_view(*text) : !a.entry_;
    }

    // How many distinct texts are held now, by all records together (for tests and benches).
    static std::size_t distinctCount();

private:
    struct Entry {
        std::atomic<std::uint32_t> refs;
        std::uint32_t hash;  // of the text, as the pool places it
        std::string text;
    };
    struct Pool;

    void retain() const noexcept {
        if (entry_) entry_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void release() noexcept;

    Entry* entry_ = nullptr;
};

// Failure messages of tests: the text in quotes, or "(none)".
void PrintTo(const InternedText& text, std::ostream* out);

}  // namespace pelko
