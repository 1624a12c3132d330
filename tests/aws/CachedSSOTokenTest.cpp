/*
 * Checks how an SSO token record is turned into JSON and back, and how that JSON is kept in one
 * file per key under the home folder. The first group of tests works on text alone, through toJson
 * and fromJson. The second goes through the cache functions, with a TempHome declared before any
 * call that touches the disk, so the paths land in a folder of the test's own. One fixed instant
 * and one filled record feed both groups.
 */
#include "Pelko/aws/CachedSSOToken.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

using pelko::aws::CachedSSOToken;
using pelko::aws::CachedSSOTokenDecodeError;
using pelko::test::TempHome;

namespace {

// 2026-03-01T14:05:09Z
const pelko::aws::TimePoint kMarch1 = std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + std::chrono::hours{14} +
                                      std::chrono::minutes{5} + std::chrono::seconds{9};

// Both dates are whole seconds on purpose: the written form drops fractions, so a record holding
// one would not equal itself after a round trip. The registration date is 90 days later,
// 2026-05-30T14:05:09Z.
CachedSSOToken fullToken() {
    CachedSSOToken t;
    t.accessToken = "access-1";
    t.expiresAt = kMarch1;
    t.clientId = "client-id";
    t.clientSecret = "client-secret";
    t.refreshToken = "refresh-1";
    t.region = "eu-west-1";
    t.registrationExpiresAt = kMarch1 + std::chrono::hours{24 * 90};
    t.startUrl = "https://my-sso-portal.awsapps.com/start";
    return t;
}

// The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type. A
// failed stat is recorded as a test failure but does not stop the test; the zeroed struct then
// makes the result 0.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The JSON text of a token file whose "expiresAt" and the rest are given as raw JSON members.
std::string tokenFile(const std::string& members) { return "{" + members + "}"; }

}  // namespace

TEST(CachedSSOToken, WritesSortedPrettyJsonAndLeavesAbsentKeysOut) {
    CachedSSOToken t = fullToken();
    t.refreshToken.reset();
    t.registrationExpiresAt.reset();
    // The whole text is compared, which fixes the key order, the two-space indent and the missing
    // newline at the end, and shows that a reset optional leaves no null behind.
    EXPECT_EQ(t.toJson(),
              "{\n"
              "  \"accessToken\": \"access-1\",\n"
              "  \"clientId\": \"client-id\",\n"
              "  \"clientSecret\": \"client-secret\",\n"
              "  \"expiresAt\": \"2026-03-01T14:05:09Z\",\n"
              "  \"region\": \"eu-west-1\",\n"
              "  \"startUrl\": \"https://my-sso-portal.awsapps.com/start\"\n"
              "}");
}

TEST(CachedSSOToken, DatesAreWrittenInUtcWholeSeconds) {
    CachedSSOToken t;
    t.accessToken = "a";
    // 999 ms would round up to :10 if the writer rounded to the nearest second; :09 is expected,
    // so it cuts. The 1 ms on the other date would show a writer that rounds up.
    t.expiresAt = kMarch1 + std::chrono::milliseconds{999};
    t.registrationExpiresAt = kMarch1 + std::chrono::hours{1} + std::chrono::milliseconds{1};
    std::string text = t.toJson();
    EXPECT_NE(text.find("\"expiresAt\": \"2026-03-01T14:05:09Z\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"registrationExpiresAt\": \"2026-03-01T15:05:09Z\""), std::string::npos) << text;
}

TEST(CachedSSOToken, RoundTripsEveryField) {
    CachedSSOToken t = fullToken();
    EXPECT_EQ(CachedSSOToken::fromJson(t.toJson()), t);
    // Holds just the two keys fromJson insists on. The optionals must come back as absent, not as
    // empty strings, or the comparison fails.
    CachedSSOToken minimal;
    minimal.accessToken = "only";
    minimal.expiresAt = kMarch1;
    EXPECT_EQ(CachedSSOToken::fromJson(minimal.toJson()), minimal);
}

TEST(CachedSSOToken, ReadsTheStrictDateFormOnly) {
    struct Case { const char* expiresAt; bool valid; };
    // The three valid forms name one instant, so a single expected value serves them: 16:05:09
    // less two hours and 09:05:09 plus five hours are both 14:05:09 UTC. A fraction, a missing
    // zone or a space for the T is refused.
    const Case cases[] = {
        {"2026-03-01T14:05:09Z", true},
        {"2026-03-01T16:05:09+02:00", true},
        {"2026-03-01T09:05:09-05:00", true},
        {"2026-03-01T14:05:09.123Z", false},
        {"2026-03-01T14:05:09", false},
        {"2026-03-01 14:05:09Z", false},
        {"2026-03-01T14:05:09UTC", false},
        {"not a date", false},
        {"", false},
    };
    for (const auto& c : cases) {
        std::string file = tokenFile(std::string("\"accessToken\":\"a\",\"expiresAt\":\"") + c.expiresAt + "\"");
        if (c.valid) {
            EXPECT_EQ(CachedSSOToken::fromJson(file).expiresAt, kMarch1) << c.expiresAt;
        } else {
            // A plain try block in place of EXPECT_THROW, because the message is checked as well
            // as the type.
            try {
                CachedSSOToken::fromJson(file);
                ADD_FAILURE() << "expected a decoding failure for expiresAt " << c.expiresAt;
            } catch (const CachedSSOTokenDecodeError& e) {
                EXPECT_STREQ(e.what(), "Invalid RFC3339 date string") << c.expiresAt;
            }
        }
    }
}

TEST(CachedSSOToken, DatesBeyondTheClockRangeAreFarFutureOrUnreadable) {
    // A token "valid until 9999" stays valid and far future (never read as a date in 2184).
    for (const char* key : {"expiresAt", "registrationExpiresAt"}) {
        // For expiresAt the object holds the key twice, and the later value, the one of 9999, is
        // the one expected to be read. For registrationExpiresAt the first date simply serves as
        // the required expiry.
        std::string file = tokenFile(std::string("\"accessToken\":\"a\",\"expiresAt\":\"2026-03-01T14:05:09Z\",\"") +
                                     key + "\":\"9999-12-31T23:59:59Z\"");
        const CachedSSOToken t = CachedSSOToken::fromJson(file);
        // value() throws if the registration date was dropped as unreadable, so a date too far
        // ahead cannot pass for an absent one.
        const pelko::aws::TimePoint read = std::string(key) == "expiresAt" ? t.expiresAt : t.registrationExpiresAt.value();
        EXPECT_EQ(read, pelko::aws::farFuture()) << key;
        EXPECT_GT(read, std::chrono::sys_days{std::chrono::year{2262} / 1 / 1}) << key;
    }
    // The lower end has no substitute value. Both dates lie before 1677, the earliest year a
    // 64-bit nanosecond clock can hold, and reading them as an expiry throws.
    for (const char* early : {"1600-01-01T00:00:00Z", "0001-01-01T00:00:00Z"}) {
        EXPECT_THROW(CachedSSOToken::fromJson(tokenFile(std::string("\"accessToken\":\"a\",\"expiresAt\":\"") + early + "\"")),
                     CachedSSOTokenDecodeError)
            << early;
    }
}

TEST(CachedSSOToken, UnreadableRecords) {
    // Four kinds of fault: a required key missing, null or of the wrong type; an optional key
    // present with a type other than string; valid JSON that is no object; and text that is cut
    // off or empty.
    const char* cases[] = {
        "{}",
        "{\"expiresAt\":\"2026-03-01T14:05:09Z\"}",
        "{\"accessToken\":null,\"expiresAt\":\"2026-03-01T14:05:09Z\"}",
        "{\"accessToken\":42,\"expiresAt\":\"2026-03-01T14:05:09Z\"}",
        "{\"accessToken\":\"a\"}",
        "{\"accessToken\":\"a\",\"expiresAt\":1772373909}",
        "{\"accessToken\":\"a\",\"expiresAt\":\"2026-03-01T14:05:09Z\",\"clientId\":7}",
        "{\"accessToken\":\"a\",\"expiresAt\":\"2026-03-01T14:05:09Z\",\"refreshToken\":[\"x\"]}",
        "{\"accessToken\":\"a\",\"expiresAt\":\"2026-03-01T14:05:09Z\",\"registrationExpiresAt\":5}",
        "[]",
        "\"text\"",
        "{\"accessToken\":\"a\",",
        "",
    };
    for (const char* text : cases)
        EXPECT_THROW(CachedSSOToken::fromJson(text), CachedSSOTokenDecodeError) << "for " << text;
}

TEST(CachedSSOToken, LenientOptionalKeys) {
    // null optionals are absent, unknown keys are ignored, a malformed registration date is absent.
    auto t = CachedSSOToken::fromJson(tokenFile(
        "\"accessToken\":\"a\",\"expiresAt\":\"2026-03-01T14:05:09Z\",\"clientId\":null,"
        "\"registrationExpiresAt\":\"2026-03-01T14:05:09.5Z\",\"somethingElse\":{\"x\":1},\"region\":\"us-east-1\""));
    EXPECT_EQ(t.accessToken, "a");
    EXPECT_EQ(t.clientId, std::nullopt);
    // The half second breaks the strict date form. Here that only drops the value, while the same
    // fault in expiresAt makes the whole record unreadable.
    EXPECT_EQ(t.registrationExpiresAt, std::nullopt);
    EXPECT_EQ(t.region, "us-east-1");
}

TEST(SSOTokenCache, FileNameIsSha1OfTheKey) {
    struct Case { const char* key; const char* digest; };
    // The key is hashed byte for byte, with no trimming or folding: another case, a trailing space
    // or a trailing slash each lead to a different file. The last key is a two-byte UTF-8
    // sequence.
    const Case cases[] = {
        {"my-sso", "0ad374308c5a4e22f723adf10145eafad7c4031c"},
        {"My-sso", "da116ae305fa727f8f9123a2d7d127f939095ba0"},
        {"my-sso ", "a290470474ebbe20f40c5bbf3348c682984c09a1"},
        {"https://my-sso-portal.awsapps.com/start", "c7aaaf71fcc8777ae2475525ed049d39fe16c484"},
        {"https://my-sso-portal.awsapps.com/start/", "281a1863574b3787533891e49521f808d4fc0d51"},
        {"\xc3\xa9", "bf15be717ac1b080b4f1c456692825891ff5073d"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pelko::aws::ssoCacheFileURL(c.key, "/home/u"), std::string("/home/u/.aws/sso/cache/") + c.digest + ".json");

    TempHome home;
    // With the home argument left out, the path starts at the TempHome's folder, so that object
    // has to exist before the call.
    EXPECT_EQ(pelko::aws::ssoCacheFileURL("my-sso"), home.path() + "/.aws/sso/cache/0ad374308c5a4e22f723adf10145eafad7c4031c.json");
    EXPECT_FALSE(std::filesystem::exists(home.awsDir())) << "computing the path must touch no file";
}

TEST(SSOTokenCache, FirstWriteCreatesOwnerOnlyDirectoriesAndFile) {
    TempHome home;
    // Under umask 022 a directory made with default modes would be 0755 and a file 0644, so the
    // modes below can only come from an explicit choice. The mask belongs to the whole process and
    // is put back right after the write.
    mode_t old = ::umask(022);
    pelko::aws::writeCachedSSOToken(fullToken(), "my-sso");
    ::umask(old);
    EXPECT_EQ(modeOf(home.awsDir()), 0700u);
    EXPECT_EQ(modeOf(home.awsDir() + "/sso"), 0700u);
    EXPECT_EQ(modeOf(home.awsDir() + "/sso/cache"), 0700u);
    std::string path = pelko::aws::ssoCacheFileURL("my-sso");
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(pelko::test::readFile(path), fullToken().toJson());
    EXPECT_EQ(pelko::aws::readCachedSSOToken("my-sso"), fullToken());
}

TEST(SSOTokenCache, ExistingDirectoriesKeepTheirModeAndTheFileIsReplaced) {
    TempHome home;
    std::filesystem::create_directories(home.awsDir() + "/sso/cache");
    ::chmod(home.awsDir().c_str(), 0755);
    // Valid JSON but no token record, so the read at the end can succeed only if the content was
    // replaced.
    pelko::test::writeFile(pelko::aws::ssoCacheFileURL("my-sso"), "{\"old\":true}");
    ::chmod(pelko::aws::ssoCacheFileURL("my-sso").c_str(), 0644);

    CachedSSOToken t = fullToken();
    pelko::aws::writeCachedSSOToken(t, "my-sso");
    EXPECT_EQ(modeOf(home.awsDir()), 0755u);
    // Overwriting the old file in place without changing its mode would leave 0644 here.
    EXPECT_EQ(modeOf(pelko::aws::ssoCacheFileURL("my-sso")), 0600u);
    EXPECT_EQ(pelko::aws::readCachedSSOToken("my-sso"), t);
    // No temporary file is left next to it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(home.awsDir() + "/sso/cache")) ++files;
    EXPECT_EQ(files, 1);
}

TEST(SSOTokenCache, WriteFailsWhenTheCacheDirectoryCannotBeMade) {
    TempHome home;
    // A regular file stands where the directory sso is needed, so sso/cache cannot be made. The
    // write must report that and leave the obstacle as it was.
    home.writeAwsFile("sso", "not a directory");
    EXPECT_THROW(pelko::aws::writeCachedSSOToken(fullToken(), "my-sso"), std::system_error);
    EXPECT_EQ(home.readAwsFile("sso"), "not a directory");
}

TEST(SSOTokenCache, ReadingMissingUnreadableOrUndecodableGivesNothing) {
    TempHome home;
    EXPECT_EQ(pelko::aws::readCachedSSOToken("none"), std::nullopt);
    std::filesystem::create_directories(pelko::aws::ssoCacheFileURL("dir"));  // a directory where the file should be
    EXPECT_EQ(pelko::aws::readCachedSSOToken("dir"), std::nullopt);
    // The cache directory is there already, made on the way to the entry above, so only the
    // cut-off JSON is at fault.
    pelko::test::writeFile(pelko::aws::ssoCacheFileURL("garbage"), "{\"accessToken\":");
    EXPECT_EQ(pelko::aws::readCachedSSOToken("garbage"), std::nullopt);
}

TEST(SSOTokenCache, RemoveDeletesAndNeverFails) {
    TempHome home;
    pelko::aws::removeCachedSSOToken("nothing-here");  // no directory at all
    pelko::aws::writeCachedSSOToken(fullToken(), "my-sso");
    pelko::aws::writeCachedSSOToken(fullToken(), "other");
    pelko::aws::removeCachedSSOToken("my-sso");
    EXPECT_FALSE(std::filesystem::exists(pelko::aws::ssoCacheFileURL("my-sso")));
    EXPECT_TRUE(std::filesystem::exists(pelko::aws::ssoCacheFileURL("other")));
    // The directory exists this time and only the file is missing, a different case from the first
    // call.
    pelko::aws::removeCachedSSOToken("my-sso");
}

TEST(SSOTokenCache, TextThatIsNotUtf8IsRefusedWithoutQuotingIt) {
    TempHome home;
    CachedSSOToken t = fullToken();
    // The byte FF occurs in no valid UTF-8 text, so the record cannot be written as JSON.
    t.accessToken = "secret\xFF";
    try {
        pelko::aws::writeCachedSSOToken(t, "my-sso");
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& e) {
        // An error text may end up in a log, so it must hold neither the token nor the offending
        // byte in hex.
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("0xFF"), std::string::npos) << e.what();
    }
    // The refusal has to come before a file appears under the final name.
    EXPECT_FALSE(std::filesystem::exists(pelko::aws::ssoCacheFileURL("my-sso")));
}
