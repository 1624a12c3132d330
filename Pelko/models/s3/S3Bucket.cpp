/*
 * Reads a bucket record into S3Bucket, whose two fields are filled by position.
 */
#include "Pelko/models/s3/S3Bucket.h"

#include "Pelko/aws/XmlRecord.h"

namespace pelko {

S3Bucket S3Bucket::from(const aws::XmlNode& bucket) {
    return S3Bucket{aws::textOr(bucket, "Name", "unknown"), aws::optionalTime(bucket, "CreationDate")};
}

}  // namespace pelko
