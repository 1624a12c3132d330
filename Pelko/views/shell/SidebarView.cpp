#include "Pelko/views/shell/SidebarView.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/views/frame/AccessibleRoles.h"
#include "Pelko/views/frame/FieldNames.h"
#include "Pelko/views/frame/Icons.h"

#include <QComboBox>
#include <QEvent>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pelko {

namespace {
constexpr int kMinimumWidth = 180;
constexpr int kIdealWidth = 200;
constexpr int kMaximumWidth = 280;

}  // namespace

SidebarView::SidebarView(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(kMinimumWidth);
    setMaximumWidth(kMaximumWidth);

    picker_ = new QComboBox(this);
    installAccessibleRoles();  // the picker's list lets go of its entry once closed
    for (AWSService service : AWSService::allCases()) {
        picker_->addItem(pelkoIcon(qs(service.icon())), qs(service.title()), static_cast<int>(service.value()));
    }

    list_ = new QListWidget(this);
    list_->setAccessibleName(QStringLiteral("Screens"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setUniformItemSizes(true);
    list_->installEventFilter(this);

    auto* pickerBox = new QWidget(this);
    auto* pickerLayout = new QVBoxLayout(pickerBox);
    pickerLayout->setContentsMargins(12, 8, 12, 8);
    pickerLayout->addWidget(picker_);
    labelPicker(picker_, QStringLiteral("Service"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pickerBox);
    layout->addWidget(list_, 1);

    connect(picker_, &QComboBox::activated, this, [this](int index) {
        if (updating_ || index < 0) return;
        emit serviceChosen(AWSService(static_cast<AWSService::Value>(picker_->itemData(index).toInt())));
    });
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        if (updating_) return;
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        if (selected.isEmpty()) {
            emit selectionChosen(std::nullopt);
        } else {
            emit selectionChosen(NavigationItem(static_cast<NavigationItem::Value>(selected.first()->data(Qt::UserRole).toInt())));
        }
    });

    rebuildList();
}

bool SidebarView::eventFilter(QObject* watched, QEvent* event) {
    // A screen reader takes the list's current row for the focused one whether or not the list has
    // the focus: the current row is there only while the list has it, and the keyboard comes back
    // to the screen shown.
    if (watched == list_ && event->type() == QEvent::FocusIn) {
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        if (!selected.isEmpty() && list_->currentItem() != selected.first()) {
            list_->selectionModel()->setCurrentIndex(list_->indexFromItem(selected.first()),
                                                     QItemSelectionModel::NoUpdate);
        }
    } else if (watched == list_ && event->type() == QEvent::FocusOut) {
        list_->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    return QWidget::eventFilter(watched, event);
}

QSize SidebarView::sizeHint() const { return QSize(kIdealWidth, QWidget::sizeHint().height()); }

void SidebarView::setSelectedService(AWSService service) {
    if (service == service_) return;
    service_ = service;
    rebuildList();
}

void SidebarView::setSelection(std::optional<NavigationItem> item) {
    selection_ = item;
    syncListSelection();
}

void SidebarView::rebuildList() {
    updating_ = true;
    picker_->setCurrentIndex(static_cast<int>(service_.value()));
    list_->clear();
    for (NavigationItem item : service_.navigationItems()) {
        auto* row = new QListWidgetItem(pelkoIcon(qs(item.icon())), qs(item.title()), list_);
        row->setData(Qt::UserRole, static_cast<int>(item.value()));
        row->setToolTip(qs(item.title()));
    }
    updating_ = false;
    syncListSelection();
}

void SidebarView::syncListSelection() {
    updating_ = true;
    list_->clearSelection();
    list_->setCurrentItem(nullptr);
    if (selection_) {
        for (int row = 0; row < list_->count(); ++row) {
            QListWidgetItem* item = list_->item(row);
            if (item->data(Qt::UserRole).toInt() == static_cast<int>(selection_->value())) {
                // The current row only while the list has the focus (eventFilter).
                if (list_->hasFocus()) list_->setCurrentItem(item);
                item->setSelected(true);
                break;
            }
        }
    }
    updating_ = false;
}

}  // namespace pelko

#include "moc_SidebarView.cpp"
