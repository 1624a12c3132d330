#pragma once
// The inspector of the DB instance screen: the identifier with a copy button and the status badge;
// "Actions" (Start, Stop, Reboot, Create Snapshot, Delete) and "Modify"; the properties with the
// endpoint and its copy button; the tags with adding and deleting. Stop and Reboot ask first
// ("Stop Database?", "Reboot Database?"); Create Snapshot, Delete and Modify open their sheets.
// Every action goes through the list's RDSViewModel, in the account and region the inspector was
// showing when the user chose it; while any action runs the controls are disabled.
//
// The widgets live as long as the inspector: showing another instance (or the same one after a
// tag change) only changes their texts.

#include "Pelko/models/rds/RDSInstance.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace pelko {

class BusyIndicator;
class CopyButton;
class FormSheet;
class PropertyRow;
class RDSStatusBadgeView;
class RDSViewModel;
class TagSection;

class RDSDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit RDSDetailView(RDSViewModel* viewModel, QWidget* parent = nullptr);

    void setInstance(const RDSInstance& instance);
    const std::optional<RDSInstance>& instance() const { return instance_; }

    // What the "Actions" items and "Modify" do.
    void start();
    void confirmStop();
    void confirmReboot();
    void openCreateSnapshotSheet();
    void openDeleteSheet();
    void openModifySheet();
    // Closes whatever sheet or confirmation is open (the account or region changed).
    void closeSheets();

    static QString stopMessage(const QString& id);
    static QString rebootMessage(const QString& id);

    // ---- For tests.
    RDSStatusBadgeView* statusBadge() const { return badge_; }
    QToolButton* actionsButton() const { return actions_; }
    QAction* action(const QString& text) const;
    QPushButton* modifyButton() const { return modify_; }
    CopyButton* copyIdentifierButton() const { return copyId_; }
    CopyButton* copyEndpointButton() const;
    PropertyRow* propertyRow(const QString& label) const;
    FormSheet* openSheet() const;

private:
    void refreshBusy();
    void refreshActions();
    void showSheet(FormSheet* sheet);

    QPointer<RDSViewModel> vm_;
    std::optional<RDSInstance> instance_;
    CopyButton* copyId_;
    RDSStatusBadgeView* badge_;
    QMenu* menu_;
    QToolButton* actions_;
    QPushButton* modify_;
    std::vector<PropertyRow*> rows_;
    PropertyRow* created_;
    QPointer<FormSheet> sheet_;
};

}  // namespace pelko
