/*
 * Builds the record-set screen around a RecordSetViewModel that is passed in. The zone chosen in
 * the picker bar drives it: its id goes to the inspector and to the form for a new record, and
 * without one the add button is disabled. Forms and confirmations are closed when the selected
 * context changes, since they belong to a zone of the previous profile.
 */
#include "Pelko/views/route53/RecordSetListView.h"

#include "Pelko/viewmodels/route53/RecordSetViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/route53/DNSRecordColumns.h"
#include "Pelko/views/route53/DNSRecordDetailView.h"
#include "Pelko/views/route53/RecordFormView.h"

#include <QComboBox>
#include <QToolButton>

namespace pelko {

RecordSetListView::RecordSetListView(AppViewModel& app, RecordSetViewModel* vm, QWidget* parent)
    : QWidget(parent), app_(app), vm_(vm), frame_(new ListScreenFrame(this)) {
    // The screen takes ownership: as its child, the view model is destroyed with it, so nothing
    // that outlives the screen may keep using the pointer.
    vm_->setParent(this);
    frame_->fillScreen(this, {.title = QStringLiteral("Record Sets"),
                              .searchPlaceholder = QStringLiteral("Filter records..."),
                              .loadingText = QStringLiteral("Loading records..."),
                              .refreshToolTip = QStringLiteral("Refresh"),
                              .emptySymbol = QStringLiteral("list.bullet.rectangle"),
                              .emptyTitle = QStringLiteral("No DNS Records"),
                              .emptyDescription = QStringLiteral("No DNS records found for this hosted zone.")});
    add_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Add DNS Record"),
                                    [this] { openAddRecordForm(); });

    zoneBar_ = new ParentPickerBar(QStringLiteral("Hosted Zone:"), QStringLiteral("Hosted Zone"),
                                   QStringLiteral("Select a zone..."));
    zoneBar_->setObjectName(QStringLiteral("hostedZoneBar"));
    zoneBar_->picker()->setObjectName(QStringLiteral("hostedZonePicker"));

    model_ = new ListTableModel<DNSRecord>(vm_->idOf(), this);
    model_->setColumns(dnsRecordColumns());

    pageBar_ = new PageBar;
    pageBar_->setObjectName(QStringLiteral("pageBar"));
    frame_->setTableFooterWidget(pageBar_);
    bindPageBar(pageBar_, vm_);

    detail_ = new DNSRecordDetailView(vm_);
    frame_->setInspectorWidget(detail_);
    // Without a selected record the inspector is not touched and keeps the last one it was given.
    frame_->bind(vm_, model_, [this](const DNSRecord* record) {
        if (record) detail_->setRecord(*record, vm_->selectedZoneId());
    });
    // The add button depends on two things, a running action and the chosen zone, so a change of
    // either has to refresh it.
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &RecordSetListView::refreshAddButton);
    connect(&vm_->parentChoices(), &ParentChoices::chosenChanged, this, &RecordSetListView::refreshAddButton);
    wireParentPicker(app_, *frame_, zoneBar_, vm_,
                     {QStringLiteral("globe.desk"), QStringLiteral("Select a Hosted Zone"),
                      QStringLiteral("Choose a hosted zone to view its DNS records.")},
                     {.scope = ContextScope::global, .onContextChange = [this] {
                          // What was opened for a zone of the old profile closes with it.
                          if (form_) form_->reject();
                          // form_ holds only the form for a new record; the edit form and the
                          // delete confirmation belong to the inspector, which closes them itself.
                          detail_->closeDialogs();
                      }});
    // The connected signals report changes only, so the button's first state is set here.
    refreshAddButton();
}

QComboBox* RecordSetListView::zonePicker() const { return zoneBar_->picker(); }

void RecordSetListView::refreshAddButton() {
    add_->setEnabled(!vm_->selectedZoneId().isEmpty() && !vm_->isPerformingAction());
}

void RecordSetListView::openAddRecordForm() {
    // The method is public and can be called without the button, so the disabled state alone does
    // not guarantee a zone.
    if (vm_->selectedZoneId().isEmpty()) return;
    // The form keeps its own copy of the zone id, so picking another zone later does not redirect
    // its write. The empty optional selects create mode.
    form_ = new RecordFormView(vm_, vm_->selectedZoneId(), std::nullopt, window());
    form_->open();
}

// Null until a form is opened, and null again after it has been destroyed.
RecordFormView* RecordSetListView::addRecordForm() const { return form_; }

}  // namespace pelko

#include "moc_RecordSetListView.cpp"
