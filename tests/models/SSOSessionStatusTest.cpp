/*
 * Checks the wording of relative dates and the moment that wording next changes, then how a
 * session status follows from a cached token, a profile's cache file and the passing of time. The
 * current time is passed into these calls as kNow or an offset from it, so the expected texts do
 * not depend on the clock of the machine. The helpers ssoProfile and token build the inputs, and
 * the file tests set up a TempHome, put a token or raw text in the cache and read it back through
 * forProfile. The status tests lean on the date rules: display texts and next changes repeat the
 * formatter's units and rounding.
 */
#include "Pelko/models/RelativeDateFormatter.h"
#include "Pelko/models/SSOSessionStatus.h"
#include "support/Equality.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

using pelko::AWSCredentialKind;
using pelko::AWSProfile;
using pelko::AWSSSOConfiguration;
using pelko::aws::CachedSSOToken;
using pelko::SSOSessionStatus;
using pelko::test::TempHome;
using namespace std::chrono;

namespace {

// Noon UTC on 1 March 2026. The hour matters to the named style: 47 hours earlier is 13:00 on 27
// February, two calendar days back, which lets a case tell elapsed time from calendar days.
const pelko::aws::TimePoint kNow = sys_days{year{2026} / 3 / 1} + hours{12};

// The presence of a session name alone decides the credential kind; a start URL is set in both
// kinds, so a test can tell which of the two is used as the cache key.
AWSProfile ssoProfile(std::optional<std::string> session, std::string startUrl = "https://corp.awsapps.com/start") {
    AWSProfile p;
    p.name = "p";
    // Has to come before the next statement, which moves the session name out; read afterwards,
    // the name would be in an unspecified state.
    p.credentialKind = session ? AWSCredentialKind::sso(*session) : AWSCredentialKind::ssoLegacy();
    p.sso = AWSSSOConfiguration{std::move(session), std::move(startUrl), "eu-west-1", "111122223333", "Admin"};
    return p;
}

// A refreshable token gets client id, client secret and refresh token together. Tests that need an
// incomplete set start from one of these and reset a single field.
CachedSSOToken token(pelko::aws::TimePoint expiresAt, bool refreshable) {
    CachedSSOToken t;
    t.accessToken = "at";
    t.expiresAt = expiresAt;
    if (refreshable) {
        t.clientId = "cid";
        t.clientSecret = "cs";
        t.refreshToken = "rt";
    }
    return t;
}

}  // namespace

TEST(RelativeDate, LargestFittingUnitInFullWords) {
    struct Case { seconds offset; const char* text; };
    // The count is cut off, not rounded: 7:59:59 ahead is still 7 hours, and 2:30 back is 2 hours
    // ago. A larger unit takes over once one whole unit of it fits, so 59 minutes stay minutes
    // while 45 days are 1 month. Zero counts as the future form, "in 0 seconds".
    const Case cases[] = {
        {hours{7} + minutes{59} + seconds{59}, "in 7 hours"},
        {hours{8}, "in 8 hours"},
        {hours{1}, "in 1 hour"},
        {minutes{59}, "in 59 minutes"},
        {seconds{1}, "in 1 second"},
        {seconds{0}, "in 0 seconds"},
        {-minutes{3}, "3 minutes ago"},
        {-hours{2} - minutes{30}, "2 hours ago"},
        {hours{48}, "in 2 days"},
        {-hours{24}, "1 day ago"},
        {days{14}, "in 2 weeks"},
        {days{45}, "in 1 month"},
        {-days{800}, "2 years ago"},
    };
    for (const auto& c : cases) EXPECT_EQ(pelko::formatRelativeDate(kNow + c.offset, kNow), c.text);
}

TEST(RelativeDate, NamedStyleNamesOneDayWeekMonthOrYearAway) {
    struct Case { seconds offset; const char* text; };
    // A name replaces the number only when the count of whole days, weeks, months or years is one.
    // The count is of elapsed time: 47 hours back holds one whole day and reads "yesterday", 48
    // hours holds two and reads "2 days ago". Hours, minutes and seconds keep their numbers,
    // except that zero reads "now".
    const Case cases[] = {
        {-hours{24}, "yesterday"},
        {-hours{47}, "yesterday"},
        {hours{30}, "tomorrow"},
        {-hours{48}, "2 days ago"},
        {-days{7}, "last week"},
        {days{8}, "next week"},
        {-days{40}, "last month"},
        {days{31}, "next month"},
        {-days{400}, "last year"},
        {days{366}, "next year"},
        {-days{800}, "2 years ago"},
        {-hours{1}, "1 hour ago"},
        {minutes{5}, "in 5 minutes"},
        {-seconds{1}, "1 second ago"},
        {seconds{0}, "now"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pelko::formatRelativeDate(kNow + c.offset, kNow, pelko::RelativeDateStyle::named), c.text);
    }
}

// A text kept up to date is told again when it would read otherwise, never for a change of the
// seconds alone: each case gives the next such moment, and the text changes there, not a second
// before.
TEST(RelativeDate, NextChangeIsWhereTheTextReadsOtherwise) {
    // The flag countsSeconds marks rows whose text is already counting seconds, where the text
    // does differ one second before the reported change; the last check leaves them out.
    struct Case { seconds offset; seconds next; const char* why; bool countsSeconds = false; };
    // Future and past differ by a second because counts are cut off. With 7:30:00 left, the text
    // still holds at exactly 7:00:00 and changes one second later, hence 30 minutes plus 1 second.
    // In the past a unit is complete on its boundary: 3 minutes ago becomes 4 after exactly 1
    // minute.
    const Case cases[] = {
        {hours{7} + minutes{30}, minutes{30} + seconds{1}, "in 7 hours until fewer than 7 whole hours are left"},
        {hours{7}, seconds{1}, "exactly 7 hours: the next second reads 6"},
        {minutes{5} + seconds{20}, seconds{21}, "in 5 minutes -> in 4 minutes"},
        {minutes{1}, seconds{1}, "in 1 minute -> the last minute"},
        {seconds{45}, seconds{45}, "the last minute counts seconds: the next change is the moment itself", true},
        {days{30}, seconds{1}, "in 1 month -> in 4 weeks"},
        {days{1} + hours{2}, hours{2} + seconds{1}, "in 1 day -> in 23 hours"},
        {seconds{0}, seconds{60}, "the moment itself: next when it is a minute ago", true},
        {-seconds{20}, seconds{40}, "seconds ago are left out", true},
        {-minutes{3}, minutes{1}, "3 minutes ago -> 4 minutes ago"},
        {-hours{2} - minutes{59}, minutes{1}, "2 hours ago -> 3 hours ago"},
        {-minutes{59}, minutes{1}, "59 minutes ago -> 1 hour ago"},
        {-days{28}, days{2}, "4 weeks ago -> 1 month ago (at 30 days, before a fifth week)"},
    };
    for (const Case& c : cases) {
        const pelko::aws::TimePoint date = kNow + c.offset;
        const pelko::aws::TimePoint next = pelko::nextRelativeDateChange(date, kNow);
        EXPECT_EQ(next - kNow, duration_cast<nanoseconds>(c.next)) << c.why;
        EXPECT_NE(pelko::formatRelativeDate(date, next), pelko::formatRelativeDate(date, kNow)) << c.why;
        // When the change is one second away, the second before it is kNow itself, and the
        // comparison would set a text against itself.
        if (!c.countsSeconds && c.next > seconds{1}) {
            EXPECT_EQ(pelko::formatRelativeDate(date, next - seconds{1}), pelko::formatRelativeDate(date, kNow))
                << c.why << ": not sooner";
        }
    }
}

// Told again later, a status read earlier follows time: a token that cannot be refreshed is expired
// from its expiry on, one that can be refreshed stays signed in; the next change is the expiry, or
// sooner the moment the text moves on.
TEST(SSOSessionStatus, FollowsTimeWithoutTheFileChanging) {
    const pelko::aws::TimePoint expiry = kNow + minutes{10};
    // An empty nextChange means that time alone will not alter the status or its text again, so
    // there is no moment to wait for.
    struct Case {
        const char* name;
        SSOSessionStatus status;
        pelko::aws::TimePoint at;
        SSOSessionStatus expected;
        std::optional<pelko::aws::TimePoint> nextChange;
    };
    // Exactly 10 minutes before the expiry the text moves on after 1 second, to 9 minutes. With 30
    // seconds left the change is the expiry itself. The expiry moment already counts as expired
    // unless the token can be refreshed; then the date goes on ageing, so at 2:05 past it the next
    // change is at 3 hours past.
    const Case cases[] = {
        {"before the expiry", SSOSessionStatus::signedIn(expiry), kNow, SSOSessionStatus::signedIn(expiry),
         kNow + seconds{1}},
        {"in its last minute", SSOSessionStatus::signedIn(expiry), expiry - seconds{30}, SSOSessionStatus::signedIn(expiry),
         expiry},
        {"at the expiry", SSOSessionStatus::signedIn(expiry), expiry, SSOSessionStatus::expired(), std::nullopt},
        {"long after", SSOSessionStatus::signedIn(expiry), expiry + days{3}, SSOSessionStatus::expired(), std::nullopt},
        {"refreshable, at the expiry", SSOSessionStatus::signedIn(expiry, true), expiry,
         SSOSessionStatus::signedIn(expiry, true), expiry + minutes{1}},
        {"refreshable, hours after", SSOSessionStatus::signedIn(expiry, true), expiry + hours{2} + minutes{5},
         SSOSessionStatus::signedIn(expiry, true), expiry + hours{3}},
        {"signed out", SSOSessionStatus::signedOut(), expiry, SSOSessionStatus::signedOut(), std::nullopt},
        {"not applicable", SSOSessionStatus::notApplicable(), expiry, SSOSessionStatus::notApplicable(), std::nullopt},
    };
    for (const Case& c : cases) {
        // The status read earlier stays as it is: at() gives the status for a later time as a
        // result, and nextChange below is asked of the original status with that same time.
        EXPECT_EQ(c.status.at(c.at), c.expected) << c.name;
        EXPECT_EQ(c.status.nextChange(c.at), c.nextChange) << c.name;
    }
    // Refreshability needs its own checks because equality does not see it: RuleForTokens finds
    // the status of a refreshable token equal to signedIn(date), although a status made that way
    // turns expired at its date.
    EXPECT_TRUE(SSOSessionStatus::fromToken(token(kNow - hours{2}, true), kNow).canRefresh());
    EXPECT_FALSE(SSOSessionStatus::fromToken(token(kNow + hours{2}, false), kNow).canRefresh());
    EXPECT_TRUE(SSOSessionStatus::fromToken(token(kNow + hours{2}, true), kNow).at(kNow + hours{3}).canRefresh())
        << "a token read while valid is known to be refreshable after its expiry";
}

TEST(SSOSessionStatus, DisplayTexts) {
    // The two escaped bytes are a middle dot in UTF-8. The space after them also ends the hex
    // escape, which would otherwise take in any hex digit that followed.
    EXPECT_EQ(SSOSessionStatus::signedIn(kNow + hours{7} + minutes{20}).displayText(kNow),
              "Signed in \xC2\xB7 expires in 7 hours");
    // displayText words the status as it stands and does not move it on to the given time. This
    // one cannot be refreshed and is two hours past its expiry, yet reads "Signed in"; calling
    // at() first would make it expired.
    EXPECT_EQ(SSOSessionStatus::signedIn(kNow - hours{2}).displayText(kNow), "Signed in \xC2\xB7 expires 2 hours ago");
    EXPECT_EQ(SSOSessionStatus::notApplicable().displayText(kNow), "");
    EXPECT_EQ(SSOSessionStatus::signedOut().displayText(kNow), "Not signed in");
    EXPECT_EQ(SSOSessionStatus::expired().displayText(kNow), "Session expired");
}

TEST(SSOSessionStatus, Equality) {
    EXPECT_EQ(SSOSessionStatus::signedIn(kNow), SSOSessionStatus::signedIn(kNow));
    // The expiry is part of equality, down to a one-second difference here.
    EXPECT_NE(SSOSessionStatus::signedIn(kNow), SSOSessionStatus::signedIn(kNow + seconds{1}));
    EXPECT_NE(SSOSessionStatus::signedOut(), SSOSessionStatus::expired());
    EXPECT_EQ(SSOSessionStatus(), SSOSessionStatus::notApplicable());
    pelko::test::expectPairwiseDistinct<SSOSessionStatus>(
        {SSOSessionStatus::signedIn(kNow), SSOSessionStatus::signedOut(), SSOSessionStatus::expired()});
}

// The order of the rule: no token is signed out; an expiry later than now is signed in,
// refreshable or not; a lapsed token is signed in only if it can be refreshed, and expired
// otherwise.
TEST(SSOSessionStatus, RuleForTokens) {
    EXPECT_EQ(SSOSessionStatus::fromToken(std::nullopt, kNow), SSOSessionStatus::signedOut());
    EXPECT_EQ(SSOSessionStatus::fromToken(token(kNow + hours{1}, false), kNow), SSOSessionStatus::signedIn(kNow + hours{1}));
    // A lapsed token that can be refreshed still counts as signed in, with its past expiry.
    EXPECT_EQ(SSOSessionStatus::fromToken(token(kNow - hours{2}, true), kNow), SSOSessionStatus::signedIn(kNow - hours{2}));
    EXPECT_EQ(SSOSessionStatus::fromToken(token(kNow, false), kNow), SSOSessionStatus::expired()) << "expiry is not before now";
    // Starts from a token that would count as signed in and takes away one field at a time, so
    // each of the two is shown to be needed for a refresh.
    CachedSSOToken noRefresh = token(kNow - hours{2}, true);
    noRefresh.refreshToken.reset();
    EXPECT_EQ(SSOSessionStatus::fromToken(noRefresh, kNow), SSOSessionStatus::expired());
    CachedSSOToken noSecret = token(kNow - hours{2}, true);
    noSecret.clientSecret.reset();
    EXPECT_EQ(SSOSessionStatus::fromToken(noSecret, kNow), SSOSessionStatus::expired());
}

TEST(SSOSessionStatus, ProfilesReadTheirCacheFile) {
    // Kept as a named local so that it lasts to the end of the test; an unnamed temporary would be
    // destroyed before the first cache read.
    TempHome home;
    AWSProfile plain{"keys", std::nullopt, AWSCredentialKind::staticKeys(), std::nullopt};
    // A profile without SSO settings has no session to look up, which is a different answer from
    // signed out.
    EXPECT_EQ(SSOSessionStatus::forProfile(plain, kNow), SSOSessionStatus::notApplicable());

    AWSProfile withSession = ssoProfile(std::string("corp"));
    AWSProfile sharesSession = ssoProfile(std::string("corp"), "https://other.awsapps.com/start");
    AWSProfile legacy = ssoProfile(std::nullopt);
    EXPECT_EQ(SSOSessionStatus::forProfile(withSession, kNow), SSOSessionStatus::signedOut());

    // Stored under the session name. Both profiles naming "corp" find it, whatever their start
    // URLs, while the legacy profile looks under its URL and still finds nothing.
    pelko::aws::writeCachedSSOToken(token(kNow + hours{3}, false), "corp");
    EXPECT_EQ(SSOSessionStatus::forProfile(withSession, kNow), SSOSessionStatus::signedIn(kNow + hours{3}));
    EXPECT_EQ(SSOSessionStatus::forProfile(sharesSession, kNow), SSOSessionStatus::signedIn(kNow + hours{3}))
        << "the session name is the key even when a start URL is there";
    EXPECT_EQ(SSOSessionStatus::forProfile(legacy, kNow), SSOSessionStatus::signedOut());

    // A legacy profile's key is its start URL, taken character for character. The token has lapsed
    // and cannot be refreshed, so finding it gives expired, which is distinct from the signed out
    // of an absent file.
    pelko::aws::writeCachedSSOToken(token(kNow - hours{1}, false), "https://corp.awsapps.com/start");
    EXPECT_EQ(SSOSessionStatus::forProfile(legacy, kNow), SSOSessionStatus::expired());
    AWSProfile legacySlash = ssoProfile(std::nullopt, "https://corp.awsapps.com/start/");
    EXPECT_EQ(SSOSessionStatus::forProfile(legacySlash, kNow), SSOSessionStatus::signedOut()) << "a trailing slash is another key";
}

TEST(SSOSessionStatus, UndecodableFilesReadAsSignedOut) {
    TempHome home;
    AWSProfile p = ssoProfile(std::string("corp"));
    // The cases below write raw text straight to the cache path instead of going through
    // writeCachedSSOToken, so the folder is made here first.
    std::filesystem::create_directories(home.awsDir() + "/sso/cache");
    // In turn: fractional seconds, no time zone, no access token, an empty object and an empty
    // file. The dates lie years after kNow, so a reader that accepted one of them would report
    // signed in and fail the check.
    const char* files[] = {
        "{\"accessToken\":\"a\",\"expiresAt\":\"2030-01-01T00:00:00.000Z\"}",
        "{\"accessToken\":\"a\",\"expiresAt\":\"2030-01-01T00:00:00\"}",
        "{\"expiresAt\":\"2030-01-01T00:00:00Z\"}",
        "{}",
        "",
    };
    for (const char* file : files) {
        pelko::test::writeFile(pelko::aws::ssoCacheFileURL("corp"), file);
        EXPECT_EQ(SSOSessionStatus::forProfile(p, kNow), SSOSessionStatus::signedOut()) << file;
    }
    // A malformed registration expiry does not spoil the token: access token and expiry are
    // readable, and they are enough for signed in.
    pelko::test::writeFile(pelko::aws::ssoCacheFileURL("corp"),
                           "{\"accessToken\":\"a\",\"expiresAt\":\"2030-01-01T00:00:00Z\",\"registrationExpiresAt\":\"soon\"}");
    EXPECT_EQ(SSOSessionStatus::forProfile(p, kNow).kind(), SSOSessionStatus::Kind::signedIn);
}
