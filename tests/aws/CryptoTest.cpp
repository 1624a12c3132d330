/*
 * Pins the hashing, HMAC, hex and Base64 helpers to fixed expected values, so a change in their
 * output fails here before it can break request signing. Digests and MACs come back as raw bytes
 * in a std::string, and toHex or base64Encode turns them into text for comparison. The tests share
 * no state and can run in any order.
 */
#include "Pelko/aws/Crypto.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>

using namespace pelko::aws;

namespace {

TEST(Crypto, DigestsMatchPublishedVectors) {
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256("abc").size(), 32u);
    EXPECT_EQ(toHex(sha256("abc")), sha256Hex("abc"));
    EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(toHex(md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(base64Encode(md5("")), "1B2M2Y8AsgTpgAmY7PhCfg==");  // S3's Content-MD5 of an empty body
}

TEST(Crypto, DigestsCoverEmbeddedNulBytes) {
    // The explicit length keeps all three bytes; built from the bare literal, the string would
    // stop at the NUL and hold just "a".
    EXPECT_EQ(sha256Hex(std::string("a\0b", 3)), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138");
}

TEST(Crypto, HmacSha256MatchesRfc4231AndAwsKeyDerivation) {
    EXPECT_EQ(toHex(hmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // A key longer than the block size is hashed first.
    EXPECT_EQ(toHex(hmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");

    // The derived signing key of AWS's SigV4 documentation (20120215, us-east-1, iam).
    std::string k = hmacSha256("AWS4wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", "20120215");
    // Each raw 32-byte result is the key of the next step, so passing hex or swapping steps would
    // give a different final key.
    k = hmacSha256(k, "us-east-1");
    k = hmacSha256(k, "iam");
    k = hmacSha256(k, "aws4_request");
    EXPECT_EQ(toHex(k), "f4780e2d9f65fa895f9c67b32ce1baf0b0d8a43505a000a1a9e090d414db404d");
}

TEST(Crypto, ToHexIsLowerCaseAndCoversAllByteValues) {
    // 0x0f checks the leading zero, while 0xa0 and 0xff are negative where char is signed.
    EXPECT_EQ(toHex(std::string("\x00\x0f\xa0\xff", 4)), "000fa0ff");
    EXPECT_EQ(toHex(""), "");
}

TEST(Crypto, Base64RoundTripsRfc4648Vectors) {
    const std::vector<std::pair<std::string, std::string>> vectors{
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe\x80", 4), "AP/+gA=="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(base64Encode(plain), encoded) << "encoding " << toHex(plain);
        EXPECT_EQ(base64Decode(encoded), plain) << "decoding " << encoded;
    }
    // Unpadded input, as some tokens carry it.
    EXPECT_EQ(base64Decode("Zg"), "f");
    // Seven characters are one full group (3 bytes) plus three characters holding 18 bits, which
    // give 2 more bytes.
    EXPECT_EQ(base64Decode("Zm9vYmE"), "fooba");
}

TEST(Crypto, Base64DecodeRejectsMalformedText) {
    // "Z" and "Zm9vY" leave one character over, just 6 bits and too few for a byte; "-_8=" uses
    // the URL-safe alphabet.
    for (const char* bad : {"Zg=", "Z", "Zm9v!", "Zg==Zg==", "===", "Zm 9v", "Zm9v\n", "Zm9vY", "-_8="}) {
        EXPECT_THROW(base64Decode(bad), std::invalid_argument) << "\"" << bad << "\" was accepted";
    }
}

TEST(Crypto, Sha256OfFileStreamsWholeContent) {
    pelko::test::TempHome home;
    std::string content;
    for (int i = 0; i < 1000; ++i) {
        for (int b = 0; b < 256; ++b) content.push_back(static_cast<char>(b));
    }
    const std::string path = home.path() + "/blob";
    pelko::test::writeFile(path, content);
    // 256,000 bytes: several read chunks, the last one partial.
    EXPECT_EQ(sha256HexOfFile(path), "b57b64b198d5d59ce5a22a9b9f25e72a7d081476d432051aa923f3dbebb90934");

    pelko::test::writeFile(home.path() + "/empty", "");
    EXPECT_EQ(sha256HexOfFile(home.path() + "/empty"), sha256Hex(""));

    // A missing file must throw, not return the empty-input digest checked above.
    EXPECT_THROW(sha256HexOfFile(home.path() + "/missing"), std::system_error);
}

}  // namespace
