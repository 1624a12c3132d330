#include "Pelko/views/route53/RecordSetListView.h"

#include "Pelko/viewmodels/route53/RecordSetViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ParentPager.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/route53/DNSRecordColumns.h"
#include "Pelko/views/route53/DNSRecordDetailView.h"
#include "Pelko/views/route53/RecordFormView.h"

#include <QComboBox>
#include <QToolButton>

namespace pelko {

RecordSetListView::RecordSetListView(AppViewModel& app, RecordSetViewModel* vm, QWidget* parent)
    : QWidget(parent), app_(app), vm_(vm), frame_(new ListScreenFrame(this)) {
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
    frame_->addHeaderWidget(zoneBar_);

    model_ = new ListTableModel<DNSRecord>(vm_->idOf(), this);
    model_->setColumns(dnsRecordColumns());

    pageBar_ = new PageBar;
    pageBar_->setObjectName(QStringLiteral("pageBar"));
    frame_->setTableFooterWidget(pageBar_);
    pageBar_->bind(vm_->pager(), *vm_);

    detail_ = new DNSRecordDetailView(vm_);
    frame_->setInspectorWidget(detail_);
    frame_->bind(vm_, model_, [this](const DNSRecord* record) {
        if (record) detail_->setRecord(*record, vm_->selectedZoneId());
    });
    frame_->setOnRefresh([this] { reload(); });
    onSessionSignedIn(app_, frame_, [frame = frame_] { frame->retryFailedLoad(); });

    connect(zoneBar_, &ParentPickerBar::parentChosen, this, [this](const QString& id) { vm_->setSelectedZoneId(id); });
    connect(vm_, &RecordSetViewModel::zonesChanged, this, &RecordSetListView::rebuildPicker);
    connect(vm_, &RecordSetViewModel::isLoadingZonesChanged, this, [this] {
        const bool loading = vm_->isLoadingZones();
        zoneBar_->setLoading(loading);
        frame_->setRefreshBlocked(loading);
    });
    connect(vm_, &RecordSetViewModel::selectedZoneIdChanged, this, [this] {
        rebuildPicker();
        refreshContent();
        vm_->reloadRecords();
    });
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &RecordSetListView::refreshContent);
    connect(pageBar_, &PageBar::previousRequested, this, [this] { vm_->previousPage(); });
    connect(pageBar_, &PageBar::nextRequested, this, [this] { vm_->nextPage(); });

    onSelectedContextChanged(
        app_, this,
        [this] {
            // What was opened for a zone of the old profile closes with it.
            if (form_) form_->reject();
            detail_->closeDialogs();
            loadSelectedContext(app_, *vm_, {}, ContextScope::global);
        },
        ContextScope::global);
    rebuildPicker();
    refreshContent();
    loadSelectedContext(app_, *vm_, {}, ContextScope::global);
}

QComboBox* RecordSetListView::zonePicker() const { return zoneBar_->picker(); }

void RecordSetListView::reload() {
    QPointer<RecordSetListView> self(this);
    loadSelectedContext(
        app_, *vm_,
        [self] {
            if (self) self->vm_->reloadRecords();
        },
        ContextScope::global);
}

void RecordSetListView::rebuildPicker() {
    QList<QPair<QString, QString>> zones;
    for (const HostedZone& zone : vm_->zones())
        zones.append({qs(zone.name) + QStringLiteral(" (") + qs(zone.id) + QStringLiteral(")"), qs(zone.id)});
    zoneBar_->setLabelledChoices(zones, vm_->selectedZoneId());
}

void RecordSetListView::refreshContent() {
    if (vm_->selectedZoneId().isEmpty()) {
        frame_->showCustomPlaceholder(QStringLiteral("globe.desk"), QStringLiteral("Select a Hosted Zone"),
                                      QStringLiteral("Choose a hosted zone to view its DNS records."));
    } else {
        frame_->clearCustomPlaceholder();
    }
    add_->setEnabled(!vm_->selectedZoneId().isEmpty() && !vm_->isPerformingAction());
}

void RecordSetListView::openAddRecordForm() {
    if (vm_->selectedZoneId().isEmpty()) return;
    form_ = new RecordFormView(vm_, vm_->selectedZoneId(), std::nullopt, window());
    form_->open();
}

RecordFormView* RecordSetListView::addRecordForm() const { return form_; }

}  // namespace pelko
