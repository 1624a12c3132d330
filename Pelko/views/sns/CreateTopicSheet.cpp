#include "Pelko/views/sns/CreateTopicSheet.h"

#include "Pelko/viewmodels/sns/SNSViewModel.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/frame/ValueFormFields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelko {

CreateTopicSheet::CreateTopicSheet(SNSViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Topic"), QStringLiteral("Create"), parent),
      vm_(viewModel),
      name_(placeholderField(QStringLiteral("Topic Name"))),
      suffixNote_(captionLabel(QStringLiteral("A .fifo suffix will be added automatically."))),
      displayName_(placeholderField(QStringLiteral("Display Name"))),
      type_(new QComboBox),
      fifoSection_(new QWidget),
      deduplication_(new QCheckBox(QStringLiteral("Content-Based Deduplication"))) {
    setObjectName(QStringLiteral("createTopicSheet"));
    contentLayout()->addWidget(name_);
    contentLayout()->addWidget(suffixNote_);
    contentLayout()->addWidget(displayName_);
    type_->addItem(QStringLiteral("Standard"), false);
    type_->addItem(QStringLiteral("FIFO"), true);
    type_->setAccessibleName(QStringLiteral("Type"));
    auto* typeRow = new QFormLayout;
    typeRow->addRow(QStringLiteral("Type"), type_);
    contentLayout()->addLayout(typeRow);
    auto* fifo = new QVBoxLayout(fifoSection_);
    fifo->setContentsMargins(0, 4, 0, 0);
    fifo->addWidget(sectionHeading(QStringLiteral("FIFO Settings")));
    fifo->addWidget(deduplication_);
    contentLayout()->addWidget(fifoSection_);
    contentLayout()->addStretch(1);

    setValidator([this] { return !trimmedSpacesAndTabs(name_->text()).isEmpty(); });
    watch(name_);
    connect(name_, &QLineEdit::textChanged, this, &CreateTopicSheet::refreshShape);
    connect(type_, &QComboBox::currentIndexChanged, this, &CreateTopicSheet::refreshShape);
    refreshShape();
    followBusyOf(vm_);
    connect(vm_, &SNSViewModel::contextSwitched, this, &QDialog::close);
    connect(this, &FormSheet::submitted, this, &CreateTopicSheet::create);
}

bool CreateTopicSheet::isFifo() const { return type_->currentData().toBool(); }

void CreateTopicSheet::setFifo(bool fifo) { type_->setCurrentIndex(fifo ? 1 : 0); }

void CreateTopicSheet::refreshShape() {
    const bool fifo = isFifo();
    // Judged on the name as typed, before trimming.
    const QString name = name_->text();
    suffixNote_->setVisible(fifo && !name.isEmpty() && !name.endsWith(QStringLiteral(".fifo")));
    fifoSection_->setVisible(fifo);
    setFixedSize(450, fifo ? 340 : 280);
}

void CreateTopicSheet::create() {
    const QString displayName = trimmedSpacesAndTabs(displayName_->text());
    runOperation([vm = vm_, name = trimmedSpacesAndTabs(name_->text()), fifo = isFifo(),
                  displayName = displayName.isEmpty() ? std::nullopt : std::optional<QString>(displayName),
                  deduplication = isFifo() && deduplication_->isChecked()](OperationDone done) {
        vm->createTopic(name, fifo, displayName, deduplication,
                        [done](AsyncResult<QString> result) { done(failureText(result)); });
    });
}

}  // namespace pelko

#include "moc_CreateTopicSheet.cpp"
