/*
 * Builds the EC2 instance list screen around one ListScreenFrame: the table, the inspector, the
 * bottom tabs, a batch bar, a filter bar and a toast. User input goes to the view model, whose
 * change signals come back to the sync functions, which set the widgets from the view model's
 * current state. The widgets are therefore a copy of that state, and a sync function can be run
 * again at no risk to it. The constructor creates the widgets first, then makes the connections,
 * then runs the sync functions once, and last starts the first load.
 */
#include "Pelko/views/ec2/EC2ListView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/app/AppViewModel.h"
#include "Pelko/viewmodels/ec2/EC2InstanceExport.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/viewmodels/shared/FileAccess.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/CommonColumns.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/ec2/EC2ActionButtons.h"
#include "Pelko/views/ec2/EC2DetailView.h"
#include "Pelko/views/ec2/EC2InspectorTabs.h"
#include "Pelko/views/frame/FileDialogs.h"
#include "Pelko/views/frame/FilledBox.h"
#include "Pelko/views/frame/FilterPicker.h"
#include "Pelko/views/frame/IconButton.h"
#include "Pelko/views/frame/IconView.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/ec2/LaunchInstanceSheet.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/frame/SelectedContext.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

namespace {

}  // namespace

// One stopped instance is enough, so a mixed selection can enable both Start and Stop: with one
// stopped and two running, this and canStopSelected both return true. An empty selection gives
// false.
bool EC2ListView::canStartSelected(const std::vector<EC2Instance>& selected) {
    return std::any_of(selected.begin(), selected.end(),
                       [](const EC2Instance& i) { return i.state == EC2InstanceState::stopped; });
}

// Looks for at least one running instance; instances in other states do not prevent a stop of the
// selection.
bool EC2ListView::canStopSelected(const std::vector<EC2Instance>& selected) {
    return std::any_of(selected.begin(), selected.end(),
                       [](const EC2Instance& i) { return i.state == EC2InstanceState::running; });
}

// Uses isNotTerminating on the state instead of naming one state, and one instance that passes is
// enough. An empty selection gives false.
bool EC2ListView::canTerminateSelected(const std::vector<EC2Instance>& selected) {
    return std::any_of(selected.begin(), selected.end(), [](const EC2Instance& i) { return isNotTerminating(i.state); });
}

// The order of the sections matters. The sync functions at the end read widgets from all of them,
// so a widget they use must be created before those calls and before a connected signal can
// arrive.
EC2ListView::EC2ListView(AppViewModel& app, QWidget* parent)
    : QWidget(parent), app_(app), vm_(new EC2ViewModel(this)), frame_(new ListScreenFrame(this)) {
    frame_->fillScreen(this, {.title = QStringLiteral("EC2 Instances"),
                              .searchPlaceholder = QStringLiteral("Search instances..."),
                              .loadingText = QStringLiteral("Loading instances..."),
                              .refreshToolTip = QStringLiteral("Refresh instances"),
                              .emptySymbol = QStringLiteral("server.rack"),
                              .emptyTitle = QStringLiteral("No EC2 Instances"),
                              .emptyDescription = QStringLiteral("No instances found in this region."),
                              .noMatchTitle = QStringLiteral("No Matching Instances"),
                              .noMatchDescription = QStringLiteral("No instances match the current filters.")});
    // The batch bar depends on this: it appears from two selected instances up.
    frame_->setMultiSelection(true);

    // ---- Columns.
    using Column = TableColumn<EC2Instance>;
    // idOf() gives the table model the view model's own notion of a row's id, so that both
    // identify an instance in the same way.
    model_ = new ListTableModel<EC2Instance>(vm_->idOf(), this);
    // The order here is the order on screen, and the first entry, Name, is index 0, which setSort
    // below refers to. Putting another column in front of it means changing that index too.
    model_->setColumns({
        nameTagColumn<EC2Instance>(100, 180).medium(),
        plainTextColumn<EC2Instance>(QStringLiteral("Instance ID"), &EC2Instance::instanceId, 140, 170),
        plainTextColumn<EC2Instance>(QStringLiteral("Type"), &EC2Instance::instanceType, 80, 120)
            .tip([](const EC2Instance& i) {
                // A type without a known price gives an empty string, and so an empty tip.
                const auto price = EC2Instance::hourlyPriceText(i.instanceType);
                return price ? qs(*price) : QString();
            }),
        Column::badgeColumn(QStringLiteral("State"),
                            [](const EC2Instance& i) -> std::optional<CellBadge> {
                                return CellBadge::dot(qs(displayName(i.state)), statusBadgeColor(i.state));
                            })
            .sortedByPlainText([](const EC2Instance& i) { return displayName(i.state); })
            .widths(90, 110),
        optionalTextColumn<EC2Instance>(QStringLiteral("Public IP"), &EC2Instance::publicIP, 100, 130),
        optionalTextColumn<EC2Instance>(QStringLiteral("Private IP"), &EC2Instance::privateIP, 100, 130),
    });
    // The header shows Name ascending; the rows keep the loaded order until the user sorts.
    model_->setSort(0, Qt::AscendingOrder);

    // ---- Inspector and bottom panel.
    detail_ = new EC2DetailView(vm_, &app_);
    frame_->setInspectorWidget(detail_);
    // The tabs (status checks, charts, rules) are made when the first instance is selected.
    frame_->setBottomPanel([this]() -> QWidget* {
        // tabs_ is assigned when the frame calls this function, not by the constructor, so code
        // that uses tabs_ has to allow for the time before that.
        tabs_ = new EC2InspectorTabs(vm_, navigateThrough(app_));
        return tabs_;
    });
    frame_->setTopRatio(0.5);

    // ---- Batch bar.
    batchBar_ = new QWidget(this);
    batchBar_->setObjectName(QStringLiteral("ec2BatchBar"));
    batchBar_->setAutoFillBackground(true);
    auto* batchLayout = new QHBoxLayout(batchBar_);
    batchLayout->setContentsMargins(12, 8, 12, 8);
    batchLayout->setSpacing(12);
    batchLabel_ = plainLabel(QString(), batchBar_);
    batchLabel_->setForegroundRole(QPalette::PlaceholderText);
    batchLayout->addWidget(batchLabel_);
    batchLayout->addStretch(1);
    startSelected_ = new QPushButton(pelkoIcon(QStringLiteral("play.fill")), QStringLiteral("Start Selected"), batchBar_);
    stopSelected_ = new QPushButton(pelkoIcon(QStringLiteral("stop.fill")), QStringLiteral("Stop Selected"), batchBar_);
    terminateSelected_ =
        new QPushButton(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Terminate Selected"), batchBar_);
    for (QPushButton* button : {startSelected_, stopSelected_, terminateSelected_}) {
        button->setAutoDefault(false);
        batchLayout->addWidget(button);
    }
    batchBusy_ = new BusyIndicator(16, batchBar_);
    batchLayout->addWidget(batchBusy_);
    // Start runs at once, while Stop and Terminate go through confirmBatch. The ids are read at
    // the click, and the limit of two is the one syncBatchBar uses to show the bar.
    connect(startSelected_, &QPushButton::clicked, this, [this] {
        const QStringList ids = vm_->selectedIds();
        if (ids.size() < 2) return;
        vm_->startSelectedInstances(ids);
    });
    connect(stopSelected_, &QPushButton::clicked, this, [this] { confirmBatch(false); });
    connect(terminateSelected_, &QPushButton::clicked, this, [this] { confirmBatch(true); });
    frame_->addHeaderWidget(batchBar_);

    // ---- Filter bar.
    filterBar_ = new QWidget(this);
    filterBar_->setObjectName(QStringLiteral("ec2FilterBar"));
    auto* filterLayout = new QHBoxLayout(filterBar_);
    filterLayout->setContentsMargins(12, 8, 12, 8);
    filterLayout->setSpacing(12);
    // Adds a caption and a picker of fixed width to the filter bar and returns the picker. It
    // captures the constructor's locals by reference, so it must not be kept beyond the
    // constructor.
    auto addPicker = [&](const QString& label, const QString& allText, int width) {
        QLabel* caption = plainLabel(label, filterBar_);
        filterLayout->addWidget(caption);
        auto* picker = new FilterPicker(allText, 12, filterBar_);
        picker->setFixedWidth(width);
        filterLayout->addWidget(picker);
        // A screen reader says what the picker filters by its label (its name is the current entry).
        caption->setBuddy(picker);
        return picker;
    };
    stateFilter_ = addPicker(QStringLiteral("State"), QStringLiteral("All States"), 140);
    vpcFilter_ = addPicker(QStringLiteral("VPC"), QStringLiteral("All VPCs"), 180);
    groupFilter_ = addPicker(QStringLiteral("Security Group"), QStringLiteral("All Security Groups"), 180);
    auto* tagRow = new QHBoxLayout;
    tagRow->setSpacing(4);
    tagKey_ = new QLineEdit(filterBar_);
    tagKey_->setPlaceholderText(QStringLiteral("Tag Key"));
    tagValue_ = new QLineEdit(filterBar_);
    tagValue_->setPlaceholderText(QStringLiteral("Tag Value"));
    for (QLineEdit* field : {tagKey_, tagValue_}) {
        field->setFixedWidth(100);
        field->setClearButtonEnabled(false);
        tagRow->addWidget(field);
    }
    filterLayout->addLayout(tagRow);
    clearFilters_ = new QPushButton(QStringLiteral("Clear Filters"), filterBar_);
    clearFilters_->setAutoDefault(false);
    filterLayout->addWidget(clearFilters_);
    filterLayout->addStretch(1);
    auto* filterScroll = new QScrollArea(this);
    filterScroll->setObjectName(QStringLiteral("ec2FilterScroll"));
    // setWidget moves filterBar_ into the scroll area's viewport, which makes the scroll area its
    // grandparent. syncFilterBar relies on these two steps up to find out whether the bar is
    // shown; another widget in between would break that test.
    filterScroll->setWidget(filterBar_);
    filterScroll->setWidgetResizable(true);
    filterScroll->setFrameShape(QFrame::NoFrame);
    filterScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    filterScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is measured once, so this has to come after the last field is added to the bar.
    // The vertical scroll bar is off, and a taller field added later would be cut off.
    filterScroll->setFixedHeight(filterBar_->sizeHint().height() + 4);
    filterScroll->setVisible(false);
    frame_->addHeaderWidget(filterScroll);

    // activated is emitted when the user picks an entry, not when code changes the current one.
    connect(stateFilter_, &QComboBox::activated, this, [this] {
        if (syncingFilters_) return;
        const auto value = stateFilter_->currentValue();
        // The picker holds the state's raw value as text, which is turned back into a state here.
        // No current value removes the state filter.
        vm_->setFilterState(value ? EC2Instance::stateFromRawValue(value->toStdString()) : std::nullopt);
    });
    connect(vpcFilter_, &QComboBox::activated, this, [this] {
        if (!syncingFilters_) vm_->setFilterVpcId(vpcFilter_->currentValue());
    });
    connect(groupFilter_, &QComboBox::activated, this, [this] {
        if (!syncingFilters_) vm_->setFilterSecurityGroup(groupFilter_->currentValue());
    });
    // Unlike activated on the pickers, textChanged is also emitted when code calls setText. The
    // syncingFilters_ test keeps the text that syncFilterBar writes into the field from being sent
    // back to the view model as a new filter.
    connect(tagKey_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!syncingFilters_) vm_->setFilterTagKey(text);
    });
    connect(tagValue_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!syncingFilters_) vm_->setFilterTagValue(text);
    });
    connect(clearFilters_, &QPushButton::clicked, this, &EC2ListView::clearFilters);

    // ---- Toolbar: filter, export, launch, auto-refresh (the frame adds inspector and Refresh).
    filterButton_ = frame_->addToolbarButton(QStringLiteral("line.3.horizontal.decrease.circle"),
                                             QStringLiteral("Show filters"), [this, filterScroll] {
                                                 // isVisibleTo(this) asks whether the bar would show
                                                 // if this screen did, so the toggle also works from
                                                 // the right state while the screen itself is hidden.
                                                 filterScroll->setVisible(!filterScroll->isVisibleTo(this));
                                                 // Has to follow the change of visibility:
                                                 // syncFilterBar reads it to choose the tool tip and
                                                 // to decide whether the pickers need filling.
                                                 syncFilterBar();
                                             });
    filterButton_->setObjectName(QStringLiteral("ec2FilterButton"));

    exportButton_ = iconButton(QStringLiteral("square.and.arrow.up"), QStringLiteral("Export instances"), this);
    exportButton_->setObjectName(QStringLiteral("ec2ExportButton"));
    // The button has no action of its own; a plain click opens the menu with the two formats.
    exportButton_->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(exportButton_);
    exportMenu->addAction(QStringLiteral("Export as CSV..."), this, &EC2ListView::exportCSVFile);
    exportMenu->addAction(QStringLiteral("Export as JSON..."), this, &EC2ListView::exportJSONFile);
    exportButton_->setMenu(exportMenu);
    frame_->addToolbarWidget(exportButton_);

    launchButton_ = frame_->addToolbarButton(QStringLiteral("plus"), QStringLiteral("Launch instance"),
                                             [this] { showLaunchSheet(); });
    launchButton_->setObjectName(QStringLiteral("ec2LaunchButton"));

    autoRefresh_ = new BusyIndicator(14, this);
    autoRefresh_->setObjectName(QStringLiteral("ec2AutoRefresh"));
    autoRefresh_->setToolTip(QStringLiteral("Auto-refreshing..."));
    autoRefresh_->setVisible(false);
    frame_->addToolbarWidget(autoRefresh_);

    // ---- Toast.
    {
        const QColor green = systemColor(SystemColor::green);
        QColor fill = green;
        fill.setAlphaF(0.08);
        // The toast is a child of the screen but in none of its layouts, so it floats over the
        // content and placeToast has to set its position by hand.
        auto* toast = new FilledBox(8, this);
        toast->setObjectName(QStringLiteral("ec2Toast"));
        toast->setFillColor(fill);
        toast_ = toast;
        auto* toastLayout = new QHBoxLayout(toast_);
        toastLayout->setContentsMargins(12, 8, 12, 8);
        toastLayout->setSpacing(6);
        auto* icon = new IconView(QSize(16, 16), toast_);
        icon->setIcon(pelkoIcon(QStringLiteral("checkmark.circle.fill"), green));
        toastLayout->addWidget(icon);
        toastLabel_ = plainLabel(QString(), toast_);
        QFont font = toastLabel_->font();
        font.setWeight(QFont::Medium);
        toastLabel_->setFont(font);
        toastLayout->addWidget(toastLabel_);
    }
    toast_->setVisible(false);
    toastTimer_ = new QTimer(this);
    toastTimer_->setSingleShot(true);
    toastTimer_->setInterval(3000);
    // The timeout clears the message in the view model and does not hide the widget itself. The
    // hiding follows through toastMessageChanged and syncToast, which keeps the view model and the
    // screen in agreement.
    connect(toastTimer_, &QTimer::timeout, this, [this] { vm_->setToastMessage(std::nullopt); });

    // ---- Binding.
    frame_->bind(vm_, model_);
    frame_->setOnRefresh([this] { reload(); });
    offerProfileManagement(app_, *frame_);
    // Connected after setSort and bind, so a change of the sort indicator during that setup is not
    // taken for the user's choice.
    connect(frame_->tableView()->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this] {
        // Once the user picked an order, refreshes keep showing the rows in it.
        userSorted_ = true;
        model_->setResortOnReload(true);
    });

    connect(vm_, &ListViewModelBase::filtersChanged, this, [this] {
        syncContent();
        syncFilterBar();
    });
    // A reload can change the selected instances, the filter choices and the states the batch
    // buttons depend on, so all of these are synced. Passing true lets syncFilterBar leave the
    // pickers alone when the choices are the same object as before.
    connect(vm_, &ListViewModelBase::itemsChanged, this, [this] {
        syncSelection();
        syncFilterBar(true);
        syncBatchBar();
        syncContent();
    });
    connect(vm_, &ListViewModelBase::selectedIdsChanged, this, [this] {
        syncSelection();
        syncBatchBar();
    });
    // The three signals have the same type, which lets one loop connect them.
    for (auto signal : {&ListViewModelBase::searchTextChanged, &ListViewModelBase::isLoadingChanged,
                        &ListViewModelBase::isAccessDeniedChanged}) {
        connect(vm_, signal, this, &EC2ListView::syncContent);
    }
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &EC2ListView::syncBatchBar);
    connect(vm_, &EC2ViewModel::isPollingChanged, this, [this] { autoRefresh_->setVisible(vm_->isPolling()); });
    connect(vm_, &EC2ViewModel::toastMessageChanged, this, &EC2ListView::syncToast);
    // The export button depends on the table model's row count, so it is also checked after the
    // table model itself has changed, and not just on signals of the view model.
    connect(model_, &QAbstractItemModel::modelReset, this, &EC2ListView::syncContent);
    connect(model_, &TableModelBase::itemsReplaced, this, &EC2ListView::syncContent);
    connect(model_, &QAbstractItemModel::layoutChanged, this, &EC2ListView::syncContent);

    onSelectedContextChanged(app_, this, [this] { onContextChanged(); });
    // Until the first load has finished, appeared_ is false and a request is left to
    // loadSelectedContextThenNavigate below; later requests are applied here directly.
    connect(&app_, &AppViewModel::pendingNavigationChanged, this, [this] {
        if (appeared_) applyPendingNavigation(app_, *vm_, NavigationItem::ec2);
    });

    // Passing true fetches the view model's choices into pickerChoices_ now. Opening the filter
    // bar calls syncFilterBar without that argument and then reads pickerChoices_, which must be
    // set by that time.
    syncFilterBar(true);
    syncBatchBar();
    syncSelection();
    syncContent();

    // The appearance: load, look at a pending navigation request, then start polling when
    // something is changing state.
    QPointer<EC2ListView> self(this);
    loadSelectedContextThenNavigate(app_, *vm_, NavigationItem::ec2, [self] {
        if (self) self->onFirstLoadFinished();
    });
}

// The view model is a child of this widget and is deleted by the base class destructor, which runs
// after this body, so vm_ is still valid here.
EC2ListView::~EC2ListView() { vm_->stopPolling(); }

QMessageBox* EC2ListView::batchConfirmation() const { return batchConfirmation_; }

void EC2ListView::reload() {
    loadSelectedContext(app_, *vm_);
}

// Polling is stopped before the new load starts, so that it does not go on for the profile or
// region just left.
void EC2ListView::onContextChanged() {
    vm_->stopPolling();
    reload();
}

// Acts once; later calls return at the first line. Setting appeared_ also opens the way for the
// pendingNavigationChanged handler in the constructor.
void EC2ListView::onFirstLoadFinished() {
    if (appeared_) return;
    appeared_ = true;
    if (vm_->hasTransitionalInstances()) vm_->startPollingIfNeeded();
}

// Changes the view model alone; the pickers and tag fields follow when filtersChanged runs
// syncFilterBar.
void EC2ListView::clearFilters() { vm_->clearFilters(); }

void EC2ListView::syncSelection() {
    // The inspector and the tabs are for exactly one instance; a multi-selection hides both.
    const EC2Instance* selected = vm_->selectedInstance();
    frame_->setInspectorAvailable(selected != nullptr);
    frame_->setBottomPanelAvailable(selected != nullptr);
    if (!selected) return;
    // A reload of the same instance updates the existing buttons in place, while another instance
    // id gets a new set. For example, i-1 going from running to stopped keeps its buttons, and
    // moving the selection to i-2 replaces them.
    if (actionButtons_ && actionButtons_->instance().instanceId == selected->instanceId) {
        actionButtons_->setInstance(*selected);
        return;
    }
    actionButtons_ = new EC2ActionButtons(*selected, vm_);
    detail_->setActionButtons(actionButtons_);
}

// Below two selected instances the bar is hidden and its label and buttons keep their old values,
// which is harmless since they are set again before it is next of use. While an action runs, the
// three buttons are disabled and the spinner shows.
void EC2ListView::syncBatchBar() {
    const int count = static_cast<int>(vm_->selectedIds().size());
    batchBar_->setVisible(count >= 2);
    if (count < 2) return;
    batchLabel_->setText(QStringLiteral("%1 instances selected").arg(count));
    const auto selected = vm_->selectedInstances();
    const bool idle = !vm_->isPerformingAction();
    startSelected_->setEnabled(idle && canStartSelected(selected));
    stopSelected_->setEnabled(idle && canStopSelected(selected));
    terminateSelected_->setEnabled(idle && canTerminateSelected(selected));
    batchBusy_->setVisible(!idle);
}

// Works with two pointers: pickerChoices_ is the newest set of choices, filledChoices_ the set the
// pickers hold. If new choices arrive while the bar is hidden, only pickerChoices_ moves on. When
// the bar is opened, the two differ and the pickers are filled; a later filter change finds them
// equal and just moves the current entries.
void EC2ListView::syncFilterBar(bool itemsChanged) {
    // A refresh mostly brings the same choices (the same object then): the pickers stay as they are.
    bool refill = !itemsChanged;
    if (itemsChanged) {
        std::shared_ptr<const EC2ViewModel::FilterOptions> choices = vm_->filterChoices();
        // Compares the pointers, not the contents, so an equal set in a new object counts as new
        // and causes a refill.
        if (choices != pickerChoices_) {
            pickerChoices_ = std::move(choices);
            refill = true;
        }
    }
    const bool active = vm_->hasActiveFilters();
    filterButton_->setIcon(pelkoIcon(active ? QStringLiteral("line.3.horizontal.decrease.circle.fill")
                                            : QStringLiteral("line.3.horizontal.decrease.circle")));
    // Climbs from the bar to the viewport and on to the scroll area, the widget the filter button
    // shows and hides.
    const bool shown = filterBar_->parentWidget() && filterBar_->parentWidget()->parentWidget() &&
                       filterBar_->parentWidget()->parentWidget()->isVisibleTo(this);
    filterButton_->setToolTip(shown ? QStringLiteral("Hide filters") : QStringLiteral("Show filters"));
    clearFilters_->setVisible(active);

    // setText emits textChanged before it returns, so the flag has to be set before the first
    // field is written and cleared after the last. An early return added in between would leave it
    // set, and the user's filter input would then be ignored.
    syncingFilters_ = true;
    // A hidden bar's pickers are filled when it shows (the filter button syncs it then). New choices
    // are one reset of each picker's rows over the shared choices; a filter changed while the
    // pickers show the current choices only moves each picker to its value.
    if (refill && shown) {
        std::optional<QString> currentState;
        if (vm_->filterState()) currentState = qs(rawValue(*vm_->filterState()));
        if (filledChoices_ != pickerChoices_) {
            QList<QPair<QString, QString>> states;
            // Pairs the text to show with the raw value. The raw value has to have the same form
            // as currentState above, and the handler of stateFilter_ converts it back.
            for (EC2InstanceState state : pickerChoices_->states) states.append({qs(displayName(state)), qs(rawValue(state))});
            // Each picker keeps the choices alive through its own share of them.
            const auto texts = [this](const std::vector<InternedText> EC2ViewModel::FilterOptions::*member) {
                // This shared_ptr points at one vector but shares ownership of the whole
                // FilterOptions object, so the lists are not copied and stay valid after
                // pickerChoices_ moves on to a newer set.
                return std::make_shared<SortedTextChoices>(
                    std::shared_ptr<const std::vector<InternedText>>(pickerChoices_, &((*pickerChoices_).*member)));
            };
            stateFilter_->setChoices(std::make_shared<ListedChoices>(std::move(states)), currentState);
            vpcFilter_->setChoices(texts(&EC2ViewModel::FilterOptions::vpcIds), vm_->filterVpcId());
            groupFilter_->setChoices(texts(&EC2ViewModel::FilterOptions::securityGroups), vm_->filterSecurityGroup());
            filledChoices_ = pickerChoices_;
        } else {
            stateFilter_->setCurrentValue(currentState);
            vpcFilter_->setCurrentValue(vm_->filterVpcId());
            groupFilter_->setCurrentValue(vm_->filterSecurityGroup());
        }
    }
    // setText moves the cursor to the end, even for an equal text. Without the comparison, a user
    // typing in the middle of the tag key would lose the place when the filter change comes back
    // here.
    if (tagKey_->text() != vm_->filterTagKey()) tagKey_->setText(vm_->filterTagKey());
    if (tagValue_->text() != vm_->filterTagValue()) tagValue_->setText(vm_->filterTagValue());
    syncingFilters_ = false;
}

// The row count is that of the table model, so filters that match nothing disable the export even
// when instances are loaded. Launching needs a profile, not rows.
void EC2ListView::syncContent() {
    exportButton_->setEnabled(model_->rowCount() > 0);
    launchButton_->setEnabled(app_.accountContext().hasProfile());
}

// No message stops the timer and hides the toast. Otherwise the text is replaced, but the 3000 ms
// run from when the toast appeared: a second message after 2000 ms is visible for the remaining
// 1000 ms.
void EC2ListView::syncToast() {
    const auto& message = vm_->toastMessage();
    if (!message) {
        toastTimer_->stop();
        toast_->setVisible(false);
        return;
    }
    toastLabel_->setText(*message);
    // The timer belongs to the visible toast: a new text while it shows does not restart it.
    if (!toast_->isVisibleTo(this)) {
        toast_->setVisible(true);
        toastTimer_->start();
    }
    // Needed for a toast already on screen too, since a new text changes its width and so its
    // centred position.
    placeToast();
}

// Centres the toast 12 pixels above the bottom edge. In a view of 800 by 600, a toast of 200 by 40
// gets x = (800 - 200) / 2 = 300 and y = 600 - 40 - 12 = 548. It is raised because sibling widgets
// could otherwise cover it.
void EC2ListView::placeToast() {
    toast_->adjustSize();
    const QSize size = toast_->sizeHint();
    toast_->setGeometry((width() - size.width()) / 2, height() - size.height() - 12, size.width(), size.height());
    toast_->raise();
}

void EC2ListView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A hidden toast is skipped, as syncToast places it when it is next shown.
    if (toast_->isVisibleTo(this)) placeToast();
}

// Serves both Stop and Terminate, with terminate choosing the texts and the final call. The action
// runs from the callback handed to confirmAction, not from this function.
void EC2ListView::confirmBatch(bool terminate) {
    const int count = static_cast<int>(vm_->selectedIds().size());
    if (count < 2) return;
    const QString n = QString::number(count);
    const QString title = terminate ? QStringLiteral("Terminate %1 Instances?").arg(n) : QStringLiteral("Stop %1 Instances?").arg(n);
    const QString message =
        terminate ? QStringLiteral("Are you sure you want to terminate %1 selected instances? This action cannot be undone.").arg(n)
                  : QStringLiteral("Are you sure you want to stop %1 selected instances?").arg(n);
    const QString button = terminate ? QStringLiteral("Terminate %1 Instances").arg(n) : QStringLiteral("Stop %1 Instances").arg(n);
    batchConfirmation_ = confirmAction(this, title, message, button, [this, terminate] {
        // The selection read now: a change of profile or region has cleared it in the view model.
        const QStringList ids = vm_->selectedIds();
        if (ids.isEmpty()) return;
        if (terminate) vm_->terminateSelectedInstances(ids);
        else vm_->stopSelectedInstances(ids);
    });
}

void EC2ListView::showLaunchSheet() {
    const AccountContext context = app_.accountContext();
    if (!context.profile) return;  // the button is disabled then
    QPointer<EC2ListView> self(this);
    // open() returns at once, so the sheet has to live on the heap; WA_DeleteOnClose frees it when
    // it closes. The callback reloads the list and checks self first, in case this screen is gone
    // by then.
    auto* sheet = new LaunchInstanceSheet(vm_,
                                          [self] {
                                              if (self) self->reload();
                                          },
                                          this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
}

// writeFileAtomically returns an error text on failure and nothing on success, so a successful
// export changes nothing on screen.
void EC2ListView::writeExport(const QString& path, const QByteArray& bytes) {
    if (const auto error = writeFileAtomically(path, bytes))
        vm_->setErrorMessage(QStringLiteral("Export failed: ") + *error);
}

void EC2ListView::exportCSVFile() {
    // chooseSavePath_, when set, takes the place of the file dialog. With either one, an empty
    // path ends the export before anything is written.
    const QString path = chooseSavePath_ ? chooseSavePath_(QStringLiteral("ec2-instances.csv"), QStringLiteral("CSV (*.csv)"))
                                         : chooseSaveFile(this, QStringLiteral("Export EC2 Instances"),
                                                          QStringLiteral("ec2-instances.csv"), QStringLiteral("CSV (*.csv)"));
    if (path.isEmpty()) return;
    // The rows as the table shows them: filtered, in its current order.
    writeExport(path, QByteArray::fromStdString(ec2InstancesCSV(model_->visibleItems())));
}

void EC2ListView::exportJSONFile() {
    const QString path = chooseSavePath_ ? chooseSavePath_(QStringLiteral("ec2-instances.json"), QStringLiteral("JSON (*.json)"))
                                         : chooseSaveFile(this, QStringLiteral("Export EC2 Instances"),
                                                          QStringLiteral("ec2-instances.json"), QStringLiteral("JSON (*.json)"));
    if (path.isEmpty()) return;
    // The JSON is generated after the path is chosen and before the file is touched, so a failure
    // here is reported as an error message and leaves a file already at that path as it was.
    const auto json = ec2InstancesJSON(model_->visibleItems());
    if (!json) {
        vm_->setErrorMessage(QStringLiteral("Failed to generate JSON"));
        return;
    }
    writeExport(path, QByteArray::fromStdString(*json));
}

}  // namespace pelko

#include "moc_EC2ListView.cpp"
