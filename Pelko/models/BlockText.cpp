#include "Pelko/models/BlockText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <ostream>
#include <stdexcept>

namespace pelko {

namespace {

// The writer's own hold on its current block: more than any count of texts could reach.
constexpr std::size_t kWriterHold = std::numeric_limits<std::size_t>::max() / 2;

std::uint32_t checkedSize(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("A text of over 4 GiB");
    return static_cast<std::uint32_t>(size);
}

std::atomic<std::size_t> blocksHeld{0};

}  // namespace

std::size_t BlockText::liveBlocks() { return blocksHeld.load(std::memory_order_relaxed); }

BlockText::Block* BlockText::Block::make(std::size_t capacity, std::size_t refs) {
    auto* block = new (::operator new(sizeof(Block) + capacity)) Block;
    block->refs.store(refs, std::memory_order_relaxed);
    blocksHeld.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void BlockText::Block::free(Block* block) noexcept {
    blocksHeld.fetch_sub(1, std::memory_order_relaxed);
    block->~Block();
    ::operator delete(static_cast<void*>(block));
}

BlockText::BlockText(std::string_view text) {
    if (text.empty()) return;
    size_ = checkedSize(text.size());
    block_ = Block::make(text.size(), 1);
    std::memcpy(block_->bytes(), text.data(), text.size());
}

BlockText BlockTextWriter::addToAnother(std::string_view text) {
    if (text.empty()) return {};
    const std::uint32_t size = checkedSize(text.size());
    if (text.size() > kLargestBlock / 4) return BlockText(text);
    if (!block_ || capacity_ - used_ < text.size()) {
        seal();
        capacity_ = std::max(text.size(), capacity_ == 0 ? kFirstBlock : std::min(capacity_ * 2, kLargestBlock));
        block_ = BlockText::Block::make(capacity_, kWriterHold);
        used_ = 0;
    }
    std::memcpy(block_->bytes() + used_, text.data(), text.size());
    const auto offset = static_cast<std::uint32_t>(used_);
    used_ += text.size();
    ++handedOut_;
    return BlockText(block_, offset, size);
}

void BlockTextWriter::seal() noexcept {
    if (!block_) return;
    // What is left of the hold once it is given up but for the texts handed out: those that still
    // hold the block. None left frees it (every text of it went already, or none was made).
    const std::size_t given = kWriterHold - handedOut_;
    if (block_->refs.fetch_sub(given, std::memory_order_acq_rel) == given) BlockText::Block::free(block_);
    block_ = nullptr;
    handedOut_ = 0;
}

void PrintTo(const BlockText& text, std::ostream* out) { *out << '"' << text.view() << '"'; }

}  // namespace pelko
