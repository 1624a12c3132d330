#pragma once
// What the RDS instance sheets share: the "DB Instance" row they start with, and the rule for the
// allocated storage typed in the create and modify sheets.

#include "Pelko/models/rds/RDSInstance.h"
#include "Pelko/models/rds/RDSStorageLimits.h"

#include <QString>

#include <optional>

class QLabel;

namespace pelko {

class FormSheet;

// The "DB Instance" row: the instance's identifier, monospaced, secondary (sheetValueLabel).
QLabel* addInstanceRow(FormSheet* sheet, const RDSInstance& instance);

// The storage a typed text stands for: a whole number with spaces and tabs around it allowed.
std::optional<qint64> typedStorage(const QString& text);

// Why a storage text cannot be sent for `range` ("Allocated storage must be a whole number from 20
// to 65536 GiB."), or none when it can: a whole number, blanks around it allowed, within `range`.
std::optional<QString> storageRangeProblem(const QString& text, const rds::StorageRange& range);

}  // namespace pelko
