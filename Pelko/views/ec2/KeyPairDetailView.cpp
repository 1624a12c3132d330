/*
 * Shows one key pair and offers deleting and tagging it through the view model it shares with the
 * list. setKeyPair() stores a copy and refills the header, the property rows and the tags from it;
 * until the first call there is no pair and confirmDelete() does nothing. The rows are built once
 * and refilled by position, so their order in the constructor and in setKeyPair() must match. The
 * busy state follows the view model, whichever view started the action.
 */
#include "Pelko/views/ec2/KeyPairDetailView.h"

#include "Pelko/viewmodels/ec2/KeyPairViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ResourceTags.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

// The title, id label, busy indicator and tag section used here are not created by this
// constructor; they are inherited and only placed in the column.
KeyPairDetailView::KeyPairDetailView(KeyPairViewModel* viewModel, QWidget* parent)
    : ResourceInspector(parent),
      vm_(viewModel),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Delete"))) {
    setObjectName(QStringLiteral("keyPairDetailView"));
    QVBoxLayout* column = inspectorColumn(this);

    // Header: the name and the id; a key pair has no state.
    idLabel_->setObjectName(QStringLiteral("keyPairIdLabel"));
    addResourceHeader(column, title_, idLabel_, nullptr);

    delete_->setAutoDefault(false);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    addActionRow(column, {delete_, busy_});

    // The values as the model holds them ("unknown", "-"); "Created" shows only with a time.
    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    // The order is relied on elsewhere: setKeyPair() fills these rows by index and
    // copyKeyPairIdButton() takes row 0.
    rows_ = {new PropertyRow(QStringLiteral("Key Pair ID"), QString(), QStringLiteral("Key Pair ID")),
             propertyRowBody(QStringLiteral("Key Name"), QString()), propertyRowBody(QStringLiteral("Type"), QString()),
             propertyRowBody(QStringLiteral("Fingerprint"), QString()),
             propertyRowBody(QStringLiteral("Created"), QString())};
    for (PropertyRow* row : rows_) properties->addWidget(row);
    column->addWidget(horizontalDivider());

    column->addWidget(tags_);
    column->addStretch(1);

    connect(delete_, &QPushButton::clicked, this, &KeyPairDetailView::confirmDelete);
    // The id is looked up when it is asked for, so tag changes follow the pair shown at that
    // moment. Before the first pair it is empty.
    bindResourceTags(*tags_, *vm_, [this] { return keyPair_ ? qs(keyPair_->keyPairId) : QString(); });
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &KeyPairDetailView::refreshBusy);
    refreshBusy();
}

void KeyPairDetailView::setKeyPair(const KeyPair& keyPair) {
    keyPair_ = keyPair;
    title_->setText(qs(keyPair.keyName));
    idLabel_->setText(qs(keyPair.keyPairId));
    // Holds one value per row in the order of rows_. The loop runs over rows_, so a new row needs
    // its value here as well, or the loop would read past the end of this array.
    const QString values[] = {qs(keyPair.keyPairId), qs(keyPair.keyName), qs(keyPair.keyType),
                              qs(keyPair.keyFingerprint),
                              keyPair.createTime ? abbreviatedDateTime(*keyPair.createTime) : QString()};
    for (size_t i = 0; i < rows_.size(); ++i) rows_[i]->setValue(values[i]);
    // A pair without a creation time got an empty value above; its row is hidden instead of
    // showing a blank.
    propertyRow(QStringLiteral("Created"))->setVisible(keyPair.createTime.has_value());
    tags_->setTags(tagEntries(keyPair.tags));
}

// The name is put in by a single arg() call, so a "%1" inside a key name is shown as it is and not
// replaced again.
QString KeyPairDetailView::deleteMessage(const KeyPair& keyPair) {
    return QStringLiteral("Are you sure you want to delete key pair \"%1\"? This action cannot be undone.")
        .arg(qs(keyPair.keyName));
}

CopyButton* KeyPairDetailView::copyKeyPairIdButton() const { return rows_[0]->copyButton(); }

QMessageBox* KeyPairDetailView::deleteConfirmation() const { return confirmation_; }

// Asks before deleting. The id is copied now, because another pair may be selected while the
// question is open, and the deletion must hit the pair the message names.
void KeyPairDetailView::confirmDelete() {
    if (!keyPair_) return;
    const QString id = qs(keyPair_->keyPairId);
    confirmation_ = confirmAction(this, QStringLiteral("Delete Key Pair?"), deleteMessage(*keyPair_),
                                  QStringLiteral("Delete"),
                                  vm_->whileContextUnchanged([this, id] { vm_->deleteKeyPair(id); }));
}

// Blocks "Delete" while any action of the view model runs, so a second one cannot be started from
// here.
void KeyPairDetailView::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

}  // namespace pelko

#include "moc_KeyPairDetailView.cpp"
