#pragma once
// The bottom panel of the topic screen: its one tab "Subscriptions" lists the selected topic's
// subscriptions (protocol, endpoint cut to 60 characters, subscription ARN) with an unsubscribe
// button on every confirmed one, and "Subscribe" in its header opens the subscribe sheet for the
// topic. The buttons wait while the view model runs an action.

#include "Pelko/models/sns/SNSSubscription.h"
#include "Pelko/views/frame/BottomTabPanel.h"
#include "Pelko/views/sns/CreateSubscriptionSheet.h"

#include <QPointer>

#include <QMessageBox>
class QToolButton;

namespace pelko {

class SNSViewModel;
class SubTable;
template <typename T>
class ListTableModel;

class SNSSubscriptionsTab : public BottomTabPanel {
    Q_OBJECT
public:
    explicit SNSSubscriptionsTab(SNSViewModel* viewModel, QWidget* parent = nullptr);

    // Opens the subscribe sheet for the selected topic.
    void openSubscribeSheet();
    // Asks "Unsubscribe?" for the subscription (what a row's button does).
    void confirmUnsubscribe(const SNSSubscription& subscription);

    QToolButton* subscribeButton() const { return subscribe_; }
    SubTable* table() const { return table_; }
    ListTableModel<SNSSubscription>* tableModel() const { return model_; }
    // Whether a row has an unsubscribe button (a pending subscription has none).
    bool hasUnsubscribeButton(int row) const;
    static constexpr int unsubscribeColumn = 3;
    QMessageBox* confirmation() const { return confirmation_; }
    CreateSubscriptionSheet* subscribeSheet() const { return sheet_; }

private:
    void refresh();

    SNSViewModel* vm_;
    ListTableModel<SNSSubscription>* model_;
    SubTable* table_;
    QToolButton* subscribe_;
    int tab_ = 0;
    QPointer<QMessageBox> confirmation_;
    QPointer<CreateSubscriptionSheet> sheet_;
};

}  // namespace pelko
