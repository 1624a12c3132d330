#pragma once
// The allocated storage AWS accepts for a DB instance, by engine and storage type, in GiB (from
// CreateDBInstance's AllocatedStorage constraints):
//
//   gp2, gp3      20 to 65536; SQL Server 20 to 16384
//   io1, io2      100 to 65536; SQL Server 100 to 16384
//   standard      5 to 3072 (MySQL, MariaDB, PostgreSQL), 10 to 3072 (Oracle), 20 to 1024 (SQL Server)
//
// An engine or type this table does not know takes the general purpose range of its engine, so a
// sheet never sends what AWS is sure to refuse and never refuses what the general rule allows.

#include <cstdint>
#include <string_view>

namespace pelko::rds {

struct StorageRange {
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;

    bool contains(std::int64_t gib) const { return gib >= minimum && gib <= maximum; }
    bool operator==(const StorageRange&) const = default;
};

StorageRange allocatedStorageRange(std::string_view engine, std::string_view storageType);

}  // namespace pelko::rds
