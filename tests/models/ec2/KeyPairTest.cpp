/*
 * Maps three recorded key pairs through KeyPair::from, from a full record down to an empty one. Id
 * and name fall back to "unknown", type and fingerprint to "-", and the creation time stays an
 * empty optional.
 */
#include "Pelko/models/ec2/KeyPair.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

using pelko::KeyPair;
using pelko::test::ec2Page;

TEST(KeyPair, MapsRecordedKeyPairs) {
    const auto page = ec2Page("models-DescribeKeyPairs.xml", "keySet");
    ASSERT_EQ(page.records.size(), 3u);

    const KeyPair k = KeyPair::from(page.records[0]);
    EXPECT_EQ(k.keyPairId, "key-0123456789abcdef0");
    EXPECT_EQ(k.id(), "key-0123456789abcdef0");
    EXPECT_EQ(k.keyName, "deploy-key");
    EXPECT_EQ(k.keyType, "ed25519");
    EXPECT_EQ(k.keyFingerprint, "3d:d2:35:0c:8f:9b:27:0a:9c:3d:94:4e:64:4a:51:5b:4c:3e:00:0b");
    // The next check dereferences the optional, so an absent time must end the test here.
    ASSERT_TRUE(k.createTime.has_value());
    // Formatting the time avoids comparing raw clock values.
    EXPECT_EQ(pelko::aws::formatRfc3339(*k.createTime), "2023-11-20T16:01:02Z");
    EXPECT_EQ(k.tags, (pelko::TagMap{{"Owner", "ops"}}));

    const KeyPair rsa = KeyPair::from(page.records[1]);
    EXPECT_EQ(rsa.keyType, "rsa");
    EXPECT_EQ(rsa.keyName, "unknown");  // not "-"
    EXPECT_EQ(rsa.keyFingerprint, "-");
    EXPECT_FALSE(rsa.createTime.has_value());

    const KeyPair empty = KeyPair::from(page.records[2]);
    EXPECT_EQ(empty.id(), "unknown");
    EXPECT_EQ(empty.keyName, "unknown");
    EXPECT_EQ(empty.keyType, "-");
    EXPECT_EQ(empty.keyFingerprint, "-");
    EXPECT_TRUE(empty.tags.empty());
}
