#pragma once
// The log stream screen: a log group picker, the chosen group's streams one page of 50 at a time
// (with a pager under the table), the stream inspector, and below a draggable divider the events
// panel of the chosen stream (LogEventsTab with "Load More").

#include "Pelko/views/frame/BottomTabPanel.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QStackedWidget;
class QToolButton;

namespace pelko {

class AppViewModel;
class BusyIndicator;
class CloudWatchLogStreamDetailView;
class CloudWatchLogStreamViewModel;
class ContentStack;
class SubTable;
class ListScreenFrame;
class LoadingView;
class PageBar;
class ParentPickerBar;
class PlaceholderView;
struct CloudWatchLogEvent;
struct CloudWatchLogStream;
template <typename T>
class ListTableModel;

// The events panel: a bottom panel of one tab, "Log Events", with "Load More" in its header, over
// the events of the chosen stream as a table, or a loading or empty state.
class LogEventsTab : public BottomTabPanel {
    Q_OBJECT
public:
    explicit LogEventsTab(CloudWatchLogStreamViewModel* vm, QWidget* parent = nullptr);

    QToolButton* loadMoreButton() const { return loadMore_; }
    SubTable* table() const { return table_; }
    ListTableModel<CloudWatchLogEvent>* tableModel() const { return model_; }
    // The loading view, the "No Log Events" placeholder or the table.
    QWidget* currentContent() const;
    LoadingView* loadingView() const;
    PlaceholderView* emptyView() const;

    // At most the first three lines of a message, as its cell shows it.
    static QString cellText(const QString& message);
    // The tooltip of a message cell: at most kTipLines lines of it, each bounded.
    static constexpr int kTipLines = 20;
    static QString tipText(const QString& message);

private:
    void refresh();

    CloudWatchLogStreamViewModel* vm_;
    QToolButton* loadMore_;
    SubTable* table_ = nullptr;
    ContentStack* stack_ = nullptr;
    ListTableModel<CloudWatchLogEvent>* model_;
};

class CloudWatchLogStreamListView : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `vm` (the main window makes a new one for every screen).
    CloudWatchLogStreamListView(AppViewModel& app, CloudWatchLogStreamViewModel* vm, QWidget* parent = nullptr);

    CloudWatchLogStreamViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<CloudWatchLogStream>* tableModel() const { return model_; }
    CloudWatchLogStreamDetailView* detailView() const { return detail_; }
    LogEventsTab* eventsTab() const { return events_; }
    QComboBox* groupPicker() const;
    BusyIndicator* groupSpinner() const;
    PageBar* pageBar() const { return pageBar_; }
    QToolButton* previousPageButton() const;
    QToolButton* nextPageButton() const;
    QLabel* pageLabel() const;

private:

    AppViewModel& app_;
    CloudWatchLogStreamViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<CloudWatchLogStream>* model_;
    CloudWatchLogStreamDetailView* detail_;
    LogEventsTab* events_;
    ParentPickerBar* groupBar_;
    PageBar* pageBar_;
};

}  // namespace pelko
