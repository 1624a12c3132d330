#pragma once
// BlockText: an immutable text kept in a block of memory that the texts of one answer share.
//
// A page of log events holds up to 10,000 messages. As std::strings each is a heap block of its
// own: 10,000 allocations as the page is mapped, 10,000 frees when it goes, and on a copy of the
// page (an appended page joins the loaded ones) 10,000 more of each. A BlockTextWriter copies the
// texts of one mapping one after another into a few large blocks instead, and each BlockText is a
// counted hold on its block: a copy adds one to the count, the last one to let go frees the block.
//
// It reads like the std::string it replaces:
//
//   BlockTextWriter texts;                        // for one answer's texts
//   event.message = texts.add(fields.textView(kMessage).value_or(""));
//   label = qs(event.message);                    // a std::string_view of the text
//   if (event.message == "START") ...
//   event.message = "a text of its own";          // a block of its own size
//
// An empty text holds no block. Two texts are equal when their characters are. A block lives as
// long as any text in it, and keeps its whole size, which is never cut to what it holds: beyond
// the characters, a writer's blocks hold the room they were not filled with. A block the writer
// left for the next one keeps the tail the next text did not fit in (less than that text, so under
// 16 KiB); the writer's last block keeps all it did not fill (up to 64 KiB, and 4 KiB for an answer
// of a few texts). The texts of one answer come and go together, so that little more is held, and
// not much longer, than as strings; but one text kept on its own (a copy of one message) keeps its
// whole block.
//
// Thread-safe: texts are made on worker threads and copied and freed on any thread. A writer is
// used by one thread.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace pelko {

class BlockText {
public:
    // Empty.
    BlockText() noexcept = default;
    // A copy of `text` in a block of its own (a text made alone, as a test or a fixture makes one).
    BlockText(std::string_view text);
    BlockText(const char* text) : BlockText(std::string_view(text)) {}
    BlockText(const std::string& text) : BlockText(std::string_view(text)) {}

    BlockText(const BlockText& other) noexcept : block_(other.block_), offset_(other.offset_), size_(other.size_) {
        retain();
    }
    BlockText(BlockText&& other) noexcept : block_(other.block_), offset_(other.offset_), size_(other.size_) {
        other.block_ = nullptr;
        other.offset_ = other.size_ = 0;
    }
    BlockText& operator=(const BlockText& other) noexcept {
        BlockText copy(other);
        swap(copy);
        return *this;
    }
    BlockText& operator=(BlockText&& other) noexcept {
        BlockText moved(std::move(other));
        swap(moved);
        return *this;
    }
    ~BlockText() { release(); }

    std::string_view view() const noexcept { return block_ ? std::string_view(block_->bytes() + offset_, size_) : std::string_view(); }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }
    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }

    void swap(BlockText& other) noexcept {
        std::swap(block_, other.block_);
        std::swap(offset_, other.offset_);
        std::swap(size_, other.size_);
    }

    friend bool operator==(const BlockText& a, const BlockText& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const BlockText& a, std::string_view text) noexcept { return a.view() == text; }
    friend bool operator==(const BlockText& a, const std::string& text) noexcept { return a.view() == text; }
    friend bool operator==(const BlockText& a, const char* text) noexcept { return a.view() == text; }

    // How many blocks are held now, by all texts and writers together (for tests).
    static std::size_t liveBlocks();

private:
    friend class BlockTextWriter;

    struct Block {
        std::atomic<std::size_t> refs;
        // The characters follow the header.
        char* bytes() noexcept { return reinterpret_cast<char*>(this + 1); }
        static Block* make(std::size_t capacity, std::size_t refs);
        static void free(Block* block) noexcept;
    };

    // Takes over one hold on `block` that its maker counted already.
    BlockText(Block* block, std::uint32_t offset, std::uint32_t size) noexcept : block_(block), offset_(offset), size_(size) {}

    void retain() const noexcept {
        if (block_) block_->refs.fetch_add(1, std::memory_order_relaxed);
    }
    void release() noexcept {
        if (block_ && block_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Block::free(block_);
    }

    Block* block_ = nullptr;
    std::uint32_t offset_ = 0;
    std::uint32_t size_ = 0;
};

// Copies the texts of one mapping into shared blocks: small ones one after another, each of more
// than a quarter of a block (a 256 KB log message) into a block of its own size. The blocks grow
// from 4 KiB to 64 KiB, so that an answer of a few texts holds little.
//
// A text it hands out costs no atomic step: the writer holds a large count on its current block
// and counts the texts it gave out itself; when it moves on (or goes) it takes from its hold all
// but those texts, so that the block's count is then exactly the texts that still hold it (a text
// that let go in the meantime, on any thread, took its one off already).
class BlockTextWriter {
public:
    BlockTextWriter() = default;
    BlockTextWriter(const BlockTextWriter&) = delete;
    BlockTextWriter& operator=(const BlockTextWriter&) = delete;
    ~BlockTextWriter() { seal(); }

    BlockText add(std::string_view text) {
        // Most texts fit the current block: taken here, inline, so that the text is made where
        // the caller keeps it.
        if (block_ && text.size() - 1 < std::min(capacity_ - used_, kLargestBlock / 4)) {
            std::memcpy(block_->bytes() + used_, text.data(), text.size());
            const auto offset = static_cast<std::uint32_t>(used_);
            used_ += text.size();
            ++handedOut_;
            return BlockText(block_, offset, static_cast<std::uint32_t>(text.size()));
        }
        return addToAnother(text);
    }

    static constexpr std::size_t kFirstBlock = 4 * 1024;
    static constexpr std::size_t kLargestBlock = 64 * 1024;

private:
    // An empty text, a large one, or one the current block has no room for.
    BlockText addToAnother(std::string_view text);
    void seal() noexcept;

    BlockText::Block* block_ = nullptr;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
    std::size_t handedOut_ = 0;
};

// Failure messages of tests: the text in quotes.
void PrintTo(const BlockText& text, std::ostream* out);

}  // namespace pelko
