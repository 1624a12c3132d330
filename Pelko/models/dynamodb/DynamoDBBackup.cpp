#include "Pelko/models/dynamodb/DynamoDBBackup.h"

#include "Pelko/aws/JsonRecord.h"
#include "Pelko/models/ByteCountText.h"

namespace pelko {

DynamoDBBackup DynamoDBBackup::fromBackupSummary(aws::JsonValue record) {
    DynamoDBBackup backup;
    backup.backupArn = aws::textOr(record, "BackupArn", "");
    backup.backupName = aws::textOr(record, "BackupName", "-");
    backup.tableName = aws::textOr(record, "TableName", "-");
    backup.tableArn = aws::textOr(record, "TableArn", "");
    if (const auto status = aws::optionalText(record, "BackupStatus"); status && !status->empty()) {
        backup.backupStatus = stateCase(kDynamoDBBackupStatusRows, *status).value_or(DynamoDBBackupStatus::other);
    }
    backup.backupType = aws::textOr(record, "BackupType", "-");
    backup.backupSizeBytes = aws::optionalInt(record, "BackupSizeBytes").value_or(0);
    backup.backupCreationDateTime = aws::optionalEpochTime(record, "BackupCreationDateTime");
    return backup;
}

std::string DynamoDBBackup::statusLabel() const {
    return std::string(stateRowOrLast(kDynamoDBBackupStatusRows, backupStatus).label);
}

NamedColor DynamoDBBackup::statusColor() const { return stateRowOrLast(kDynamoDBBackupStatusRows, backupStatus).color; }

std::string DynamoDBBackup::formattedSize() const { return binarySizeText(backupSizeBytes); }

DynamoDBExport DynamoDBExport::fromExportDescription(aws::JsonValue record) {
    DynamoDBExport e;
    e.exportArn = aws::textOr(record, "ExportArn", "-");
    if (const auto status = aws::optionalText(record, "ExportStatus")) {
        if (const auto known = stateCase(kDynamoDBExportStatusRows, *status)) e.exportStatus = *known;
        else e.unknownStatusText = *status;
    }
    const std::string type = aws::textOr(record, "ExportType", "FULL_EXPORT");
    e.exportType = type == "FULL_EXPORT" ? "Full" : type == "INCREMENTAL_EXPORT" ? "Incremental" : type;
    e.s3Bucket = aws::optionalText(record, "S3Bucket");
    e.startTime = aws::optionalEpochTime(record, "ExportTime");
    return e;
}

std::string DynamoDBExport::exportId() const {
    const size_t end = exportArn.find_last_not_of('/');
    if (end == std::string::npos) return exportArn;
    const size_t slash = exportArn.rfind('/', end);
    return exportArn.substr(slash == std::string::npos ? 0 : slash + 1, end - (slash == std::string::npos ? 0 : slash + 1) + 1);
}

std::string DynamoDBExport::statusLabel() const {
    const auto* row = stateRow(kDynamoDBExportStatusRows, exportStatus);
    return row ? std::string(row->label) : unknownStatusText;
}

NamedColor DynamoDBExport::statusColor() const {
    const auto* row = stateRow(kDynamoDBExportStatusRows, exportStatus);
    return row ? row->color : NamedColor::gray;
}

}  // namespace pelko
