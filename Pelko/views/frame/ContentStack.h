#pragma once
// The pages of a detail pane or a bottom tab: loading, access denied, error, empty and the content
// itself, one at a time, chosen in one place by one rule (loading, then access denied, then an
// error, then empty, else the content).
//
//   stack_ = new ContentStack(table_);
//   stack_->setLoadingText("Loading log events...");
//   stack_->setEmptyState("doc.text", "No Log Events", "No log events found for this stream.");
//   ContentStack::State state;
//   state.empty = vm->events().empty();
//   state.loading = state.empty && vm->isLoadingEvents();
//   stack_->showState(state);

#include <QStackedWidget>
#include <QString>

#include <functional>
#include <optional>

namespace pelko {

class AccessDeniedView;
class LoadingView;
class PlaceholderView;

class ContentStack : public QStackedWidget {
    Q_OBJECT
public:
    enum class Page { loading, accessDenied, error, empty, content };

    struct State {
        bool loading = false;
        bool accessDenied = false;
        std::optional<QString> error{};
        bool empty = false;
    };

    explicit ContentStack(QWidget* content, QWidget* parent = nullptr);

    void setLoadingText(const QString& text);
    void setEmptyState(const QString& symbol, const QString& title, const QString& description = {});
    // The access-denied and error pages offer "Retry" only with an action.
    void setOnRetry(std::function<void()> onRetry);

    // Shows the page `state` calls for.
    void showState(const State& state);
    Page page() const { return page_; }

    QWidget* content() const { return content_; }
    LoadingView* loadingView() const { return loading_; }
    AccessDeniedView* accessDeniedView() const { return accessDenied_; }
    PlaceholderView* errorView() const { return error_; }
    PlaceholderView* emptyView() const { return empty_; }

private:
    QWidget* content_;
    LoadingView* loading_;
    AccessDeniedView* accessDenied_;
    PlaceholderView* error_;
    PlaceholderView* empty_;
    std::function<void()> onRetry_;
    Page page_ = Page::content;
};

}  // namespace pelko
