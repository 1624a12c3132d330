#include "Pelko/views/ec2/ModifyInstanceTypeView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/models/ec2/InstanceTypeCatalogue.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/views/frame/SheetProgressLabel.h"
#include "Pelko/views/frame/SystemColors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelko {

namespace {

QLabel* valueLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// ---------------------------------------------------------------- fields

InstanceTypeFields::InstanceTypeFields(QObject* parent)
    : QObject(parent), category_(new QComboBox), type_(new QComboBox), custom_(new QLineEdit) {
    category_->setObjectName(QStringLiteral("categoryPicker"));
    type_->setObjectName(QStringLiteral("instanceTypePicker"));
    custom_->setObjectName(QStringLiteral("customInstanceTypeField"));
    for (const InstanceTypeCategory& entry : instanceTypeCategories()) category_->addItem(qs(entry.name), qs(entry.name));
    category_->insertSeparator(category_->count());
    category_->addItem(qs(kCustomInstanceTypeCategory), qs(kCustomInstanceTypeCategory));
    custom_->setPlaceholderText(qs(kCustomInstanceTypePrompt));

    connect(category_, &QComboBox::currentIndexChanged, this, [this] {
        if (!updating_) emit categoryChosen(category_->currentData().toString());
    });
    connect(type_, &QComboBox::currentIndexChanged, this, [this] {
        if (!updating_ && type_->currentIndex() >= 0) emit typeChosen(type_->currentData().toString());
    });
    connect(custom_, &QLineEdit::textEdited, this, &InstanceTypeFields::customTextEdited);
}

void InstanceTypeFields::show(QFormLayout* form, const QString& category, const QString& pickedType,
                              const QString& customText) {
    updating_ = true;
    const int index = category_->findData(category);
    category_->setCurrentIndex(index);
    fillTypes(category, pickedType);
    if (custom_->text() != customText) custom_->setText(customText);
    updating_ = false;
    const bool custom = category == qs(kCustomInstanceTypeCategory);
    form->setRowVisible(type_, !custom);
    form->setRowVisible(custom_, custom);
}

void InstanceTypeFields::fillTypes(const QString& category, const QString& pickedType) {
    type_->clear();
    for (std::string_view type : instanceTypesInCategory(utf8(category))) {
        type_->addItem(qs(instanceTypeRowLabel(type)), qs(type));
    }
    type_->setCurrentIndex(type_->findData(pickedType));
}

// ---------------------------------------------------------------- sheet

ModifyInstanceTypeView::ModifyInstanceTypeView(const EC2Instance& instance, EC2ViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Modify Instance Type"), QStringLiteral("Modify"), parent),
      instance_(instance),
      viewModel_(viewModel),
      fields_(new InstanceTypeFields(this)),
      notice_(new QLabel) {
    setObjectName(QStringLiteral("modifyInstanceTypeView"));
    setFixedSize(480, 420);

    QFormLayout* form = formLayout();
    form->addRow(QStringLiteral("Instance"), valueLabel(EC2ViewModel::label(instance_)));
    form->addRow(QStringLiteral("Current Type"), valueLabel(qs(instance_.instanceType)));
    form->addRow(QStringLiteral("Category"), fields_->categoryCombo());
    form->addRow(QStringLiteral("New Instance Type"), fields_->typeCombo());
    form->addRow(QStringLiteral("New Instance Type"), fields_->customEdit());
    notice_->setTextFormat(Qt::PlainText);
    notice_->setWordWrap(true);
    notice_->setObjectName(QStringLiteral("modifyNotice"));
    setSecondaryText(notice_);
    notice_->setText(isRunning() ? QStringLiteral("Instance will be stopped, type changed, then restarted.")
                                 : QStringLiteral("Instance type will be changed."));
    form->addRow(notice_);
    progress_ = addSheetProgressLabel(this, isRunning() ? QStringLiteral("Stopping, modifying, and restarting...")
                                                        : QStringLiteral("Modifying instance type..."));

    // The current type, as it stands: its own category, or "Custom" with it typed in.
    selection_.selectExisting(instance_.instanceType);

    connect(fields_, &InstanceTypeFields::categoryChosen, this, [this](const QString& category) {
        selection_.categoryChanged(utf8(category));
        applySelection();
    });
    connect(fields_, &InstanceTypeFields::typeChosen, this, [this](const QString& type) {
        selection_.pickedType = utf8(type);
        revalidate();
    });
    connect(fields_, &InstanceTypeFields::customTextEdited, this, [this](const QString& text) {
        selection_.customText = utf8(text);
        revalidate();
    });

    setValidator([this] {
        const QString type = effectiveInstanceType();
        return !type.isEmpty() && type != qs(instance_.instanceType);
    });
    connect(this, &FormSheet::submitted, this, &ModifyInstanceTypeView::modify);
    if (viewModel_) {
        connect(viewModel_, &ListViewModelBase::isPerformingActionChanged, this, &ModifyInstanceTypeView::refreshBusy);
    }
    applySelection();
    refreshBusy();
}

QString ModifyInstanceTypeView::effectiveInstanceType() const {
    return qs(selection_.effectiveInstanceType());
}

bool ModifyInstanceTypeView::isRunning() const { return instance_.state == EC2InstanceState::running; }

void ModifyInstanceTypeView::applySelection() {
    fields_->show(formLayout(), instanceTypeCategory(), newType(), customInstanceType());
    revalidate();
}

void ModifyInstanceTypeView::refreshBusy() {
    setBusy(viewModel_ && viewModel_->isPerformingAction());
}

void ModifyInstanceTypeView::modify() {
    if (!viewModel_) return;
    runOperation([this](OperationDone done) {
        viewModel_->modifyInstanceType(qs(instance_.instanceId), effectiveInstanceType(),
                                       isRunning(), isRunning(),
                                       [done](AsyncResult<void> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_ModifyInstanceTypeView.cpp"
