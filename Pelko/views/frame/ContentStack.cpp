/*
 * Keeps five pages in a stack and shows one of them for a given State. The setters fill the texts
 * and the retry action ahead of time, while the error text arrives with the state itself.
 * showState records its choice in page_, which changes together with the visible widget.
 */
#include "Pelko/views/frame/ContentStack.h"

#include "Pelko/views/frame/AccessDeniedView.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/PlaceholderView.h"

namespace pelko {

ContentStack::ContentStack(QWidget* content, QWidget* parent)
    : QStackedWidget(parent),
      content_(content),
      loading_(new LoadingView),
      accessDenied_(new AccessDeniedView),
      error_(new PlaceholderView(QStringLiteral("exclamationmark.triangle"), QString())),
      empty_(new PlaceholderView) {
    // addWidget makes the stack the parent of each page, so it also owns the content widget passed
    // in.
    for (QWidget* page : {content_, static_cast<QWidget*>(loading_), static_cast<QWidget*>(accessDenied_),
                          static_cast<QWidget*>(error_), static_cast<QWidget*>(empty_)}) {
        addWidget(page);
    }
    setCurrentWidget(content_);
}

void ContentStack::setLoadingText(const QString& text) {
    loading_->setText(text);
}

void ContentStack::setEmptyState(const QString& symbol, const QString& title, const QString& description) {
    empty_->setSymbol(symbol);
    empty_->setTitle(title);
    empty_->setDescription(description);
}

void ContentStack::setOnRetry(std::function<void()> onRetry) {
    onRetry_ = std::move(onRetry);
    accessDenied_->setOnRetry(onRetry_);
    // Clearing first keeps repeated calls from piling up Retry buttons, and an empty action leaves
    // the page without one.
    error_->clearButtons();
    if (onRetry_) error_->addButton(QStringLiteral("Retry"), [this] { onRetry_(); });
}

void ContentStack::showState(const State& state) {
    // The order of the tests is the priority: with loading and error both set, the loading page
    // shows and the error text is not taken over.
    if (state.loading) {
        page_ = Page::loading;
        setCurrentWidget(loading_);
    } else if (state.accessDenied) {
        page_ = Page::accessDenied;
        setCurrentWidget(accessDenied_);
    } else if (state.error) {
        page_ = Page::error;
        error_->setDescription(*state.error);
        setCurrentWidget(error_);
    } else if (state.empty) {
        page_ = Page::empty;
        setCurrentWidget(empty_);
    } else {
        page_ = Page::content;
        setCurrentWidget(content_);
    }
}

}  // namespace pelko

#include "moc_ContentStack.cpp"
