/*
 * Builds the four number rows of a queue's settings in a form it is given, and turns what is typed
 * into values for a request. The starting settings are kept beside the fields, because an edit is
 * worked out by comparing the two. Typed values pass through bounded(), which clamps them and
 * converts kilobytes to bytes; changes() then drops the settings that need no sending. Nothing is
 * written back to the fields, so both can be called repeatedly with the same outcome.
 */
#include "Pelko/views/sqs/QueueSettingsRows.h"

#include "Pelko/models/sqs/SQSQueue.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/StepperField.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace pelko {

namespace {

// The range governs stepping only. A typed number can lie outside it, which is why bounded()
// clamps again with the same limits.
StepperField* numberField(const QString& objectName, std::int64_t value, std::int64_t minimum, std::int64_t maximum) {
    auto* field = new StepperField;
    field->setObjectName(objectName);
    field->setStepRange(minimum, maximum);
    field->setValue(value);
    field->setFixedWidth(80);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return field;
}

QWidget* withUnit(StepperField* field, const QString& unit) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(field);
    QLabel* label = plainLabel(unit);
    setSecondaryText(label);
    row->addWidget(label);
    return box;
}

}  // namespace

// The fields and the hint are made without a parent; the layouts they join hand them to the form's
// widget. This object owns none of them, so its pointers are good only while that widget lives.
QueueSettingsRows::QueueSettingsRows(QFormLayout* form, const QueueSettings& start, QObject* parent)
    : QObject(parent),
      start_(start),
      visibility_(numberField(QStringLiteral("visibilityTimeoutField"), start.visibilityTimeout, 0, kMaxVisibilityTimeout)),
      retention_(numberField(QStringLiteral("retentionField"), start.messageRetentionPeriod, kMinRetention, kMaxRetention)),
      delay_(numberField(QStringLiteral("delayField"), start.delaySeconds, 0, kMaxDelay)),
      size_(numberField(QStringLiteral("maximumSizeField"), start.maximumMessageSize / 1024, kMinSizeKB, kMaxSizeKB)),
      hint_(captionLabel(QString())) {
    hint_->setObjectName(QStringLiteral("retentionHint"));
    auto* retentionLabel = new QWidget;
    auto* labels = new QVBoxLayout(retentionLabel);
    labels->setContentsMargins(0, 0, 0, 0);
    labels->setSpacing(2);
    labels->addWidget(plainLabel(QStringLiteral("Message Retention")));
    labels->addWidget(hint_);

    form->addRow(QStringLiteral("Visibility Timeout"), withUnit(visibility_, QStringLiteral("s")));
    form->addRow(retentionLabel, withUnit(retention_, QStringLiteral("s")));
    form->addRow(QStringLiteral("Delivery Delay"), withUnit(delay_, QStringLiteral("s")));
    form->addRow(QStringLiteral("Max Message Size"), withUnit(size_, QStringLiteral("KB")));

    // The hint follows what is typed, before any bound applies.
    const auto refreshHint = [this] { hint_->setText(qs(SQSQueue::durationText(retention_->value()))); };
    connect(retention_, &StepperField::valueChanged, this, refreshHint);
    // The start value was set before the connection existed, so the first hint needs this direct
    // call.
    refreshHint();
}

QueueSettings QueueSettingsRows::bounded(std::int64_t visibilityTimeout, std::int64_t retention, std::int64_t delay,
                                         std::int64_t sizeKB) {
    // The order must follow the members of QueueSettings: all four are the same integer type, so a
    // swap would still compile. The size is clamped before it is multiplied, so a huge entry
    // cannot overflow: 5000 KB becomes 1024 KB, or 1048576 bytes, and 0 becomes 1024 bytes.
    return {std::clamp<std::int64_t>(visibilityTimeout, 0, kMaxVisibilityTimeout),
            std::clamp<std::int64_t>(retention, kMinRetention, kMaxRetention),
            std::clamp<std::int64_t>(delay, 0, kMaxDelay),
            std::clamp<std::int64_t>(sizeKB, kMinSizeKB, kMaxSizeKB) * 1024};
}

QueueSettings QueueSettingsRows::bounded() const {
    return bounded(visibility_->value(), retention_->value(), delay_->value(), size_->value());
}

SQSViewModel::AttributeChanges QueueSettingsRows::changes() const {
    const QueueSettings now = bounded();
    // A field still showing its start value is untouched, whatever the setting behind it.
    const auto changed = [](const StepperField* field, std::int64_t shown, std::int64_t value,
                            std::int64_t was) -> std::optional<std::int64_t> {
        // The first test compares what is typed, the second what would be sent. A size of 1500
        // bytes shows as 1; left at 1 it is skipped, although its bounded value is 1024. A
        // retention of 60 changed to 10 is clamped back to 60 and is skipped too.
        if (field->value() == shown || value == was) return std::nullopt;
        return value;
    };
    SQSViewModel::AttributeChanges out;
    out.visibilityTimeout =
        changed(visibility_, start_.visibilityTimeout, now.visibilityTimeout, start_.visibilityTimeout);
    out.messageRetentionPeriod = changed(retention_, start_.messageRetentionPeriod, now.messageRetentionPeriod,
                                         start_.messageRetentionPeriod);
    out.delaySeconds = changed(delay_, start_.delaySeconds, now.delaySeconds, start_.delaySeconds);
    // The field is compared in kilobytes and the setting in bytes. From 262144 the field shows
    // 256; typing 512 yields 524288.
    out.maximumMessageSize =
        changed(size_, start_.maximumMessageSize / 1024, now.maximumMessageSize, start_.maximumMessageSize);
    return out;
}

}  // namespace pelko

#include "moc_QueueSettingsRows.cpp"
