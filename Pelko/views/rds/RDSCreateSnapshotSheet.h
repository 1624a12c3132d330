#pragma once
// "Create DB Snapshot": a manual snapshot of one DB instance under a name the user types (trimmed
// of spaces and tabs; "Create" stays disabled while nothing remains). The sheet waits for its own
// call, closes on success and otherwise keeps the typed name with the error in its error line. It
// opens empty every time and submits only in the account and region it was opened in.

#include "Pelko/models/rds/RDSInstance.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QLabel;
class QLineEdit;

namespace pelko {

class RDSViewModel;

class RDSCreateSnapshotSheet : public FormSheet {
    Q_OBJECT
public:
    RDSCreateSnapshotSheet(const RDSInstance& instance, RDSViewModel* viewModel, QWidget* parent = nullptr);

    QLabel* instanceLabel() const { return instanceLabel_; }
    QLineEdit* identifierField() const { return identifier_; }

private:
    void create();

    QString instanceId_;
    QPointer<RDSViewModel> vm_;
    QLabel* instanceLabel_;
    QLineEdit* identifier_;
};

}  // namespace pelko
