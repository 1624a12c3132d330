#pragma once
// The topic screen ("Topics"): the SNS topics of the selected account and region in a searchable
// table sorted on a header click only (a load shows the service's order), the topic inspector
// beside it and, while a topic is selected, its subscriptions in the bottom panel. Above the
// content a green banner shows the last subscribe or publish until it is dismissed, through
// reloads. "Create topic" in the toolbar opens the create sheet. The screen loads when it is shown,
// when the profile or region changes, and on Refresh and retry.

#include "Pelko/models/sns/SNSTopic.h"
#include "Pelko/views/sns/CreateTopicSheet.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace pelko {

class AppViewModel;
class ListScreenFrame;
class SNSSubscriptionsTab;
class SNSTopicDetailView;
class SNSViewModel;
template <typename T>
class ListTableModel;

// The green banner of a success text, with its dismiss button.
class SNSSuccessBanner : public QWidget {
    Q_OBJECT
public:
    explicit SNSSuccessBanner(QWidget* parent = nullptr);
    // Shown with the text; hidden without one.
    void setMessage(const std::optional<QString>& message);
    QLabel* messageLabel() const { return message_; }
    QToolButton* dismissButton() const { return dismiss_; }

signals:
    void dismissed();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* message_;
    QToolButton* dismiss_;
};

class SNSTopicListView : public QWidget {
    Q_OBJECT
public:
    explicit SNSTopicListView(AppViewModel& app, QWidget* parent = nullptr);

    void openCreateSheet();

    SNSViewModel* viewModel() const { return vm_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<SNSTopic>* tableModel() const { return model_; }
    SNSTopicDetailView* detailView() const { return detail_; }
    SNSSubscriptionsTab* subscriptionsTab() const { return tab_; }
    SNSSuccessBanner* successBanner() const { return banner_; }
    CreateTopicSheet* createSheet() const { return createSheet_; }

private:
    AppViewModel& app_;
    SNSViewModel* vm_;
    ListScreenFrame* frame_;
    ListTableModel<SNSTopic>* model_;
    SNSTopicDetailView* detail_;
    SNSSubscriptionsTab* tab_;
    SNSSuccessBanner* banner_;
    QPointer<CreateTopicSheet> createSheet_;
};

}  // namespace pelko
