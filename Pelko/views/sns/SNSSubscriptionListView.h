#pragma once
// The subscription screen ("Subscriptions"): every SNS subscription of the selected account and
// region, across all topics, in the service's order (the headers do not sort), searchable by
// endpoint, protocol, topic ARN and subscription ARN, with an inspector from which the endpoint and
// the ARN are copied and a confirmed subscription is unsubscribed. The screen loads when it is
// shown, when the profile or region changes, and on Refresh and retry; an unsubscribe removes its
// row once SNS accepted it, without a reload.

#include "Pelko/models/sns/SNSSubscription.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QPointer>
#include <QWidget>

#include <optional>

#include <QMessageBox>
class QPushButton;

namespace pelko {

class AppViewModel;
class CapsuleBadge;
class CopyButton;
class ListScreenFrame;
class SNSSubscriptionListViewModel;
class SNSViewModel;
template <typename T>
class ListTableModel;

class SNSSubscriptionDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit SNSSubscriptionDetailView(SNSSubscriptionListViewModel* viewModel, QWidget* parent = nullptr);

    void setSubscription(const SNSSubscription& subscription);
    void confirmUnsubscribe();

    QPushButton* unsubscribeButton() const { return unsubscribe_; }
    CapsuleBadge* protocolBadge() const { return badge_; }
    CopyButton* copyEndpointButton() const;
    CopyButton* copyArnButton() const;
    QMessageBox* unsubscribeConfirmation() const { return confirmation_; }

private:
    void refreshBusy();

    SNSSubscriptionListViewModel* vm_;
    std::optional<SNSSubscription> subscription_;
    CapsuleBadge* badge_;
    QPushButton* unsubscribe_;
    std::vector<PropertyRow*> rows_;
};

class SNSSubscriptionListView : public QWidget {
    Q_OBJECT
public:
    // Takes `viewModel` over; the screen's list is its subscriptionList().
    SNSSubscriptionListView(AppViewModel& app, SNSViewModel* viewModel, QWidget* parent = nullptr);

    SNSSubscriptionListViewModel* viewModel() const { return list_; }
    ListScreenFrame* frame() const { return frame_; }
    ListTableModel<SNSSubscription>* tableModel() const { return model_; }
    SNSSubscriptionDetailView* detailView() const { return detail_; }

private:
    AppViewModel& app_;
    SNSViewModel* owner_;
    SNSSubscriptionListViewModel* list_;
    ListScreenFrame* frame_;
    ListTableModel<SNSSubscription>* model_;
    SNSSubscriptionDetailView* detail_;
};

}  // namespace pelko
