#pragma once
// "Delete DB Instance": deletes one DB instance, by default after a final snapshot whose name it
// proposes (the identifier and "-final-snapshot"). "Skip final snapshot" hides that field (its text
// stays) and sends none. The automated backups always go with the instance. The sheet waits for its
// own call: on success the instance leaves the list and the sheet closes; on failure it stays with
// the error. It submits only in the account and region it was opened in.

#include "Pelko/models/rds/RDSInstance.h"
#include "Pelko/views/frame/FormSheet.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace pelko {

class RDSViewModel;

class RDSDeleteInstanceSheet : public FormSheet {
    Q_OBJECT
public:
    RDSDeleteInstanceSheet(const RDSInstance& instance, RDSViewModel* viewModel, QWidget* parent = nullptr);

    QCheckBox* skipFinalSnapshotSwitch() const { return skip_; }
    QLineEdit* finalSnapshotField() const { return finalSnapshot_; }
    bool isFinalSnapshotFieldShown() const;

private:
    void remove();

    QString instanceId_;
    QPointer<RDSViewModel> vm_;
    QCheckBox* skip_;
    QLineEdit* finalSnapshot_;
};

}  // namespace pelko
