/*
 * Keeps the tokens that open each page of a parent's list, so that paging can go back as well as
 * forward. Pages count from 1 and tokens_[n - 1] opens page n, the first with an empty token. A
 * step moves the page number at once and hands out the token to fetch with; pageArrived() then
 * settles whether a next page exists.
 */
#include "Pelko/viewmodels/shared/TokenPager.h"

namespace pelko {

bool TokenPager::chooseParent(const QString& id) {
    if (id == parentId_) return false;
    parentId_ = id;
    // Runs before the signal, so listeners to parentChanged find the new parent already at page 1.
    reset();
    emit parentChanged();
    return true;
}

void TokenPager::reset() {
    pages_.invalidate();
    setPages(1, false, {PageToken()});
}

std::optional<PageToken> TokenPager::stepForward() {
    if (!hasNextPage_ || !hasParent()) return std::nullopt;
    // The page number doubles as the index of the next page's token: on page 1, tokens_[1] opens
    // page 2.
    const auto index = static_cast<size_t>(currentPage_);
    if (index >= tokens_.size() || !tokens_[index]) return std::nullopt;
    PageToken token = tokens_[index];
    setPages(currentPage_ + 1, hasNextPage_, tokens_);
    return token;
}

std::optional<PageToken> TokenPager::stepBack() {
    if (!hasPreviousPage() || !hasParent()) return std::nullopt;
    const int page = currentPage_ - 1;
    PageToken token = tokens_[static_cast<size_t>(page - 1)];
    setPages(page, hasNextPage_, tokens_);
    return token;
}

void TokenPager::pageArrived(PageToken next) {
    std::vector<PageToken> tokens = tokens_;
    const bool hasNext = next.has_value();
    // Stored only on the furthest page reached. Back on page 2 with three tokens held, the known
    // one for page 3 stays.
    if (hasNext && static_cast<size_t>(currentPage_) >= tokens.size()) tokens.push_back(std::move(next));
    setPages(currentPage_, hasNext, std::move(tokens));
}

void TokenPager::pageAppended(PageToken next, bool first, bool empty) {
    const bool hasNext = !empty && next.has_value();
    std::vector<PageToken> tokens = first ? std::vector<PageToken>{PageToken()} : tokens_;
    // An empty later page adds no token and leaves the page number as it was.
    if ((first || !empty) && next) tokens.push_back(std::move(next));
    setPages(first ? 1 : currentPage_ + (empty ? 0 : 1), hasNext, std::move(tokens));
}

void TokenPager::setPages(int currentPage, bool hasNextPage, std::vector<PageToken> tokens) {
    if (currentPage == currentPage_ && hasNextPage == hasNextPage_ && tokens == tokens_) return;
    currentPage_ = currentPage;
    hasNextPage_ = hasNextPage;
    tokens_ = std::move(tokens);
    emit pagesChanged();
}

}  // namespace pelko

#include "moc_TokenPager.cpp"
