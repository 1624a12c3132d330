#pragma once
// The action row of the distribution inspector: "Enable" (only while deployed and disabled),
// "Disable" (only while deployed and enabled) and "Delete" (always), each after its confirmation,
// and a small busy indicator while the view model runs any action (the buttons are disabled then).
// The buttons follow the distribution as listed: an enable or disable that succeeded shows only
// after the next load.

#include "Pelko/models/cloudfront/CloudFrontDistribution.h"
#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/views/frame/ConfirmationDialog.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QMessageBox;
class QPushButton;

namespace pelko {

class BusyIndicator;
class CloudFrontViewModel;

class CloudFrontActionButtons : public QWidget {
    Q_OBJECT
public:
    explicit CloudFrontActionButtons(CloudFrontViewModel* viewModel, QWidget* parent = nullptr);

    void setDistribution(const CloudFrontDistribution& distribution);

    // What the buttons do: open their confirmation; the action runs only when it is confirmed, and
    // only while the profile is the one the row was shown for.
    void confirmEnable();
    void confirmDisable();
    void confirmDelete();

    QPushButton* enableButton() const { return enable_; }
    QPushButton* disableButton() const { return disable_; }
    QPushButton* deleteButton() const { return delete_; }
    BusyIndicator* busyIndicator() const { return busy_; }
    // The open confirmation, if any.
    QMessageBox* confirmation() const;

private:
    using Action = void (CloudFrontViewModel::*)(const QString& distributionId,
                                                 std::function<void(AsyncResult<void>)> done);
    // Opens the confirmation `title` with `message` (its %1 the distribution's id); confirming
    // runs `action` on the shown distribution.
    void confirm(const QString& title, const QString& message, const QString& actionLabel, Action action,
                 ConfirmRole role);
    void refresh();

    CloudFrontViewModel* vm_;
    std::optional<CloudFrontDistribution> distribution_;
    QPushButton* enable_;
    QPushButton* disable_;
    QPushButton* delete_;
    BusyIndicator* busy_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
