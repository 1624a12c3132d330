/*
 * Collects the input for a new queue and hands it to the view model in one NewQueue value. Changes
 * of name or type run refreshFifo(), which adapts the visible fields and the sheet's size.
 * Submitting runs create(), which reads all widgets once, so nothing has to be stored between
 * edits.
 */
#include "Pelko/views/sqs/CreateQueueSheet.h"

#include "Pelko/viewmodels/shared/TextTrimming.h"
#include "Pelko/viewmodels/sqs/SQSViewModel.h"
#include "Pelko/views/frame/TextStyles.h"
#include "Pelko/views/sqs/QueueSettingsRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pelko {

CreateQueueSheet::CreateQueueSheet(SQSViewModel* viewModel, QWidget* parent)
    : FormSheet(QStringLiteral("Create Queue"), QStringLiteral("Create"), parent),
      vm_(viewModel),
      name_(new QLineEdit),
      suffixNote_(captionLabel(QStringLiteral("A .fifo suffix will be added automatically."))),
      type_(new QComboBox),
      fifoSection_(new QGroupBox(QStringLiteral("FIFO Settings"))),
      deduplication_(new QCheckBox(QStringLiteral("Content-Based Deduplication"))) {
    setObjectName(QStringLiteral("createQueueSheet"));
    name_->setObjectName(QStringLiteral("queueNameField"));
    suffixNote_->setObjectName(QStringLiteral("fifoSuffixNote"));
    type_->setObjectName(QStringLiteral("queueTypePicker"));
    // The item's data, not its label, says whether the type is FIFO. isFifo() reads that flag, so
    // the labels can change freely.
    type_->addItem(QStringLiteral("Standard"), false);
    type_->addItem(QStringLiteral("FIFO"), true);

    QFormLayout* form = formLayout();
    form->addRow(QStringLiteral("Queue Name"), name_);
    form->addRow(QString(), suffixNote_);
    form->addRow(QStringLiteral("Type"), type_);

    auto* configuration = new QGroupBox(QStringLiteral("Configuration"));
    auto* configurationForm = new QFormLayout(configuration);
    settings_ = new QueueSettingsRows(configurationForm, QueueSettings{}, this);
    contentLayout()->addWidget(configuration);

    auto* fifoForm = new QVBoxLayout(fifoSection_);
    fifoForm->addWidget(deduplication_);
    contentLayout()->addWidget(fifoSection_);

    setValidator([this] { return canCreate(); });
    watch(name_);
    followBusyOf(vm_);
    // The suffix note depends on the name as well as the type, so both signals are needed.
    connect(name_, &QLineEdit::textChanged, this, &CreateQueueSheet::refreshFifo);
    connect(type_, &QComboBox::currentIndexChanged, this, &CreateQueueSheet::refreshFifo);
    connect(this, &FormSheet::submitted, this, &CreateQueueSheet::create);
    // Applies the state for the initially selected type, "Standard": no note, no FIFO group, the
    // lower height.
    refreshFifo();
}

bool CreateQueueSheet::isFifo() const { return type_->currentData().toBool(); }

// A name of only spaces and tabs counts as missing, in line with the trimming in create().
bool CreateQueueSheet::canCreate() const { return !trimmedSpacesAndTabs(name_->text()).isEmpty(); }

void CreateQueueSheet::refreshFifo() {
    const bool fifo = isFifo();
    // Tested on the name as typed.
    const QString typed = name_->text();
    // With FIFO chosen, "orders" shows the note and "orders.fifo" hides it. The comparison is
    // case-sensitive, so "orders.FIFO" shows it too.
    suffixNote_->setVisible(fifo && !typed.isEmpty() && !typed.endsWith(QStringLiteral(".fifo")));
    fifoSection_->setVisible(fifo);
    // The size is fixed, so it must change along with the group's visibility: 450 by 470 with the
    // FIFO settings, 450 by 410 without.
    setFixedSize(kWidth, fifo ? kFifoHeight : kStandardHeight);
}

void CreateQueueSheet::create() {
    const QueueSettings bounded = settings_->bounded();
    SQSViewModel::NewQueue queue;
    queue.name = trimmedSpacesAndTabs(name_->text());
    queue.isFifo = isFifo();
    queue.visibilityTimeout = bounded.visibilityTimeout;
    queue.messageRetentionPeriod = bounded.messageRetentionPeriod;
    queue.delaySeconds = bounded.delaySeconds;
    queue.maximumMessageSize = bounded.maximumMessageSize;
    // The hidden checkbox keeps its tick when the type goes back to "Standard". Testing isFifo
    // first stops that tick from being sent for a standard queue.
    queue.contentBasedDeduplication = queue.isFifo && deduplication_->isChecked();
    // The queue is captured by value because the operation can outlast this function.
    runOperation([this, queue](OperationDone done) {
        vm_->createQueue(queue, [done](AsyncResult<void> r) { done(failureText(r)); });
    });
}

}  // namespace pelko

#include "moc_CreateQueueSheet.cpp"
