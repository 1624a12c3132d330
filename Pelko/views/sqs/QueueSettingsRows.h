#pragma once
// The four queue settings the create and edit sheets share: "Visibility Timeout", "Message
// Retention" (with its duration as a hint below the label), "Delivery Delay" and "Max Message
// Size", each a whole-number field with its unit. The fields take any whole number typed; the
// values are brought into the ranges SQS accepts (the size 1 KB to 1024 KB, SQS's 1,024 bytes to
// 1 MiB) only when the request is built, and the fields keep what was typed.
//
// changes() is what an edit sends: only the settings whose field the user changed from what it
// showed, so a size the field cannot show exactly (1,500 bytes opens as 1 KB) is never rewritten
// by a save of another setting.

#include "Pelko/viewmodels/sqs/SQSViewModel.h"

#include <QObject>

#include <cstdint>

class QFormLayout;
class QLabel;

namespace pelko {

class StepperField;

// The settings as SQS takes them: seconds, and the size in bytes.
struct QueueSettings {
    std::int64_t visibilityTimeout = 30;
    std::int64_t messageRetentionPeriod = 345600;
    std::int64_t delaySeconds = 0;
    std::int64_t maximumMessageSize = 262144;
    bool operator==(const QueueSettings&) const = default;
};

class QueueSettingsRows : public QObject {
    Q_OBJECT
public:
    static constexpr std::int64_t kMaxVisibilityTimeout = 43200;
    static constexpr std::int64_t kMinRetention = 60;
    static constexpr std::int64_t kMaxRetention = 1209600;
    static constexpr std::int64_t kMaxDelay = 900;
    static constexpr std::int64_t kMinSizeKB = 1;
    static constexpr std::int64_t kMaxSizeKB = 1024;

    // Adds the rows to `form`, showing `start` (the size as whole kilobytes, the rest dropped).
    QueueSettingsRows(QFormLayout* form, const QueueSettings& start, QObject* parent);

    // The typed values, each bounded to its range; the size in bytes.
    QueueSettings bounded() const;
    static QueueSettings bounded(std::int64_t visibilityTimeout, std::int64_t retention, std::int64_t delay,
                                 std::int64_t sizeKB);
    // The bounded value of each field the user changed from what it showed at the start, when it
    // differs from the start's setting; the others absent.
    SQSViewModel::AttributeChanges changes() const;

    StepperField* visibilityTimeoutField() const { return visibility_; }
    StepperField* retentionField() const { return retention_; }
    StepperField* delayField() const { return delay_; }
    StepperField* maximumSizeField() const { return size_; }
    QLabel* retentionHint() const { return hint_; }

private:
    QueueSettings start_;
    StepperField* visibility_;
    StepperField* retention_;
    StepperField* delay_;
    StepperField* size_;
    QLabel* hint_;
};

}  // namespace pelko
