#pragma once
// One on-demand DynamoDB backup (a BackupSummary of ListBackups) and one export of a table to S3
// (the ExportDescription of DescribeExport).

#include "Pelko/aws/DateTime.h"
#include "Pelko/models/StateTable.h"

#include "Pelko/aws/JsonValue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace pelko {

enum class DynamoDBBackupStatus { creating, available, deleted, other };

// Every other status, and a missing one, is `other`, shown as "Unknown" in gray.
inline constexpr std::array<StateRow<DynamoDBBackupStatus>, 4> kDynamoDBBackupStatusRows{{
    {DynamoDBBackupStatus::creating, "CREATING", "Creating", NamedColor::orange},
    {DynamoDBBackupStatus::available, "AVAILABLE", "Available", NamedColor::green},
    {DynamoDBBackupStatus::deleted, "DELETED", "Deleted", NamedColor::red},
    {DynamoDBBackupStatus::other, "", "Unknown", NamedColor::gray},
}};

struct DynamoDBBackup {
    std::string backupArn;
    std::string backupName = "-";
    std::string tableName = "-";
    std::string tableArn;
    DynamoDBBackupStatus backupStatus = DynamoDBBackupStatus::other;
    std::string backupType = "-";  // "USER", "SYSTEM", "AWS_BACKUP" or another text as received
    std::int64_t backupSizeBytes = 0;
    std::optional<aws::TimePoint> backupCreationDateTime;

    static DynamoDBBackup fromBackupSummary(aws::JsonValue record);

    std::string statusLabel() const;
    NamedColor statusColor() const;
    // backupSizeBytes in units of 1024, as a table's size.
    std::string formattedSize() const;

    const std::string& id() const { return backupArn; }
    bool operator==(const DynamoDBBackup&) const = default;
};

enum class DynamoDBExportStatus { inProgress, completed, failed, unknown };

inline constexpr std::array<StateRow<DynamoDBExportStatus>, 3> kDynamoDBExportStatusRows{{
    {DynamoDBExportStatus::inProgress, "IN_PROGRESS", "In Progress", NamedColor::orange},
    {DynamoDBExportStatus::completed, "COMPLETED", "Completed", NamedColor::green},
    {DynamoDBExportStatus::failed, "FAILED", "Failed", NamedColor::red},
}};

struct DynamoDBExport {
    std::string exportArn = "-";
    DynamoDBExportStatus exportStatus = DynamoDBExportStatus::unknown;
    // The status text of `unknown` as received ("Unknown" when the answer had none).
    std::string unknownStatusText = "Unknown";
    std::string exportType = "Full";  // "Full", "Incremental" or another text as received
    std::optional<std::string> s3Bucket;
    // ExportTime: the point in time the export was taken from.
    std::optional<aws::TimePoint> startTime;

    static DynamoDBExport fromExportDescription(aws::JsonValue record);

    // The part of the ARN after its last "/" (empty pieces skipped); the whole ARN when none.
    std::string exportId() const;
    // The status's label ("In Progress", ...), or the text `unknown` carries; its colour, gray for
    // `unknown`.
    std::string statusLabel() const;
    NamedColor statusColor() const;

    const std::string& id() const { return exportArn; }
    bool operator==(const DynamoDBExport&) const = default;
};

}  // namespace pelko
