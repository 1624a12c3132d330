#pragma once
// The inspector of the IAM groups screen: the group's name, "Delete" after the "Delete Group?"
// confirmation (members removed, managed policies detached, inline policies deleted, then the
// group), and the group's properties with a copy button for the ARN. The delete goes through the
// screen's IAMViewModel, which drops the row and the selection afterwards.

#include "Pelko/models/iam/IAMGroup.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QMessageBox;
class QPushButton;

namespace pelko {

class BusyIndicator;
class CopyButton;
class IAMViewModel;
class PropertyRow;

class IAMGroupDetailView : public QWidget {
    Q_OBJECT
public:
    explicit IAMGroupDetailView(IAMViewModel* viewModel, QWidget* parent = nullptr);

    void setGroup(const IAMGroup& group);
    const std::optional<IAMGroup>& group() const { return group_; }

    static QString deleteMessage(const IAMGroup& group);
    void confirmDelete();

    QLabel* titleLabel() const { return title_; }
    QPushButton* deleteButton() const { return delete_; }
    BusyIndicator* actionIndicator() const { return busy_; }
    // "Group Name", "Group ID", "ARN", "Created"; hidden rows included.
    PropertyRow* propertyRow(const QString& label) const;
    QStringList shownRows() const;
    CopyButton* copyArnButton() const;
    QMessageBox* deleteConfirmation() const;

private:
    void refreshBusy();

    IAMViewModel* vm_;
    std::optional<IAMGroup> group_;
    QLabel* title_;
    QPushButton* delete_;
    BusyIndicator* busy_;
    std::vector<PropertyRow*> rows_;
    QPointer<QMessageBox> confirmation_;
};

}  // namespace pelko
