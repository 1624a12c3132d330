#include "Pelko/views/frame/DeleteOnlyInspector.h"

#include "Pelko/viewmodels/shared/ListViewModelBase.h"
#include "Pelko/views/frame/BusyIndicator.h"
#include "Pelko/views/frame/ConfirmationDialog.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/Icons.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

DeleteOnlyInspector::DeleteOnlyInspector(ListViewModelBase* viewModel, QWidget* badge, QWidget* parent)
    : QWidget(parent),
      vm_(viewModel),
      title_(inspectorTitle(QString())),
      delete_(new QPushButton(pelkoIcon(QStringLiteral("trash.fill")), QStringLiteral("Delete"))),
      busy_(new BusyIndicator(14)),
      host_(new QVBoxLayout) {
    QVBoxLayout* column = inspectorColumn(this);
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    header->addWidget(title_);
    if (badge) {
        header->addSpacing(4);
        header->addWidget(badge, 0, Qt::AlignLeft);
    }
    column->addLayout(header);
    column->addWidget(horizontalDivider());

    delete_->setAutoDefault(false);
    delete_->setObjectName(QStringLiteral("deleteButton"));
    addActionRow(column, {delete_, busy_});

    host_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(host_);
    column->addStretch(1);

    connect(delete_, &QPushButton::clicked, this, [this] { confirmDelete(); });
    connect(vm_, &ListViewModelBase::isPerformingActionChanged, this, &DeleteOnlyInspector::refreshBusy);
    refreshBusy();
}

PropertyRow* DeleteOnlyInspector::propertyRow(const QString& label) const {
    return sections_ ? propertyRowLabelled(sections_, label) : nullptr;
}

QMessageBox* DeleteOnlyInspector::confirmation() const { return confirmation_; }

QVBoxLayout* DeleteOnlyInspector::replaceSections() {
    QVBoxLayout* column = replaceInspectorContent(host_, sections_);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

void DeleteOnlyInspector::confirmDeletion(const QString& title, const QString& message, std::function<void()> remove) {
    confirmation_ = confirmAction(this, title, message, QStringLiteral("Delete"),
                                  vm_->whileContextUnchanged(std::move(remove)));
}

void DeleteOnlyInspector::refreshBusy() {
    const bool busy = vm_->isPerformingAction();
    delete_->setEnabled(!busy);
    busy_->setVisible(busy);
}

}  // namespace pelko
