/*
 * Builds the key pair screen and opens its two sheets. The table, the inspector and both sheets
 * share one KeyPairViewModel owned by the screen, so what a sheet creates or imports goes through
 * the same object that feeds the list. Columns are set before the sort, and the inspector is made
 * before the frame binds it. Since links carry a key name while rows are identified by id, a
 * lookup through keyPairIdNamed is registered for the key pair destination.
 */
#include "Pelko/views/ec2/KeyPairListView.h"

#include "Pelko/viewmodels/ec2/KeyPairViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/ec2/KPCreateFormView.h"
#include "Pelko/views/ec2/KPImportFormView.h"
#include "Pelko/views/ec2/KeyPairDetailView.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/TableModel.h"

#include <QToolButton>

namespace pelko {

KeyPairListView::KeyPairListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new KeyPairViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("Key Pairs"),
                              .searchPlaceholder = QStringLiteral("Search key pairs..."),
                              .loadingText = QStringLiteral("Loading key pairs..."),
                              .refreshToolTip = QStringLiteral("Refresh key pairs"),
                              .emptySymbol = QStringLiteral("key.fill"),
                              .emptyTitle = QStringLiteral("No Key Pairs"),
                              .emptyDescription = QStringLiteral("No key pairs found in this region.")});

    model_ = new ListTableModel<KeyPair>(vm_->idOf(), this);
    // Key Name must stay at position 0, because the sort below refers to it by that number. Moving
    // it would put the sort mark on another column.
    model_->setColumns({
        plainTextColumn<KeyPair>(QStringLiteral("Key Name"), &KeyPair::keyName, 120, 200, false).medium(),
        plainTextColumn<KeyPair>(QStringLiteral("Key Pair ID"), &KeyPair::keyPairId, 140, 190),
        plainTextColumn<KeyPair>(QStringLiteral("Type"), &KeyPair::keyType, 60, 80, false),
        plainTextColumn<KeyPair>(QStringLiteral("Fingerprint"), &KeyPair::keyFingerprint, 150, 300).oneLine(),
        optionalDateColumn<KeyPair>(QStringLiteral("Created"), &KeyPair::createTime, abbreviatedDateTime, 120, 160),
    });
    // The header shows Key Name ascending; a load shows the service's order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    create_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Create key pair"),
                                       [this] { openCreate(); });
    create_->setObjectName(QStringLiteral("createKeyPairButton"));
    import_ = frame_->addToolbarButton(QStringLiteral("square.and.arrow.down"), QStringLiteral("Import key pair"),
                                       [this] { openImport(); });
    import_->setObjectName(QStringLiteral("importKeyPairButton"));

    detail_ = new KeyPairDetailView(vm_);
    // The frame hands a pair to the inspector through setKeyPair, which replaces whatever was
    // shown before.
    frame_->bind(vm_, model_, detail_, &KeyPairDetailView::setKeyPair);

    // Links (an instance's key name) name a key pair by its name.
    followSelectedContext(app_, *frame_, *vm_,
                          {{NavigationItem::keyPairs, [vm = vm_](const QString& name) { return vm->keyPairIdNamed(name); }}});
}

// The sheet's parent is the window and not this view, so it belongs to the whole window. open()
// returns at once; the result reaches the list through the shared view model, not through a return
// value here.
void KeyPairListView::openCreate() {
    createSheet_ = new KPCreateFormView(vm_, window());
    createSheet_->open();
}

// Works like openCreate(), with a sheet and pointer of its own.
void KeyPairListView::openImport() {
    importSheet_ = new KPImportFormView(vm_, window());
    importSheet_->open();
}

// Gives the sheet opened last, or null when none was opened or it has been destroyed, as the
// QPointer then clears itself.
KPCreateFormView* KeyPairListView::createSheet() const { return createSheet_; }

KPImportFormView* KeyPairListView::importSheet() const { return importSheet_; }

}  // namespace pelko

#include "moc_KeyPairListView.cpp"
