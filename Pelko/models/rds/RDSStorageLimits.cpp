/*
 * Picks the range by engine prefix, which covers every edition such as "sqlserver-ex", then by
 * storage type; "oracle-ee" on "standard" gives 10 to 3072.
 */
#include "Pelko/models/rds/RDSStorageLimits.h"

namespace pelko::rds {

StorageRange allocatedStorageRange(std::string_view engine, std::string_view storageType) {
    const bool sqlServer = engine.starts_with("sqlserver");
    const bool oracle = engine.starts_with("oracle");
    const std::int64_t largest = sqlServer ? 16384 : 65536;
    if (storageType == "io1" || storageType == "io2") return {100, largest};
    if (storageType == "standard") {
        if (sqlServer) return {20, 1024};
        return {oracle ? 10 : 5, 3072};
    }
    return {20, largest};
}

}  // namespace pelko::rds
