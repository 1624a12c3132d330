#include "Pelko/aws/SigV4Signer.h"

#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/DateTime.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

using namespace pelko::aws;
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------------------------
// AWS's signing test suite: one folder per case with the request, the signing context and the
// expected products of both the header form and the presigned (query) form.

const fs::path kSuiteDir = fs::path(PELKO_FIXTURES_DIR) / "sigv4";

std::optional<std::string> readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

struct SuiteRequest {
    std::string method;
    std::string target;  // path and query exactly as in the request line
    HttpHeaders headers;
    std::string body;
};

// "METHOD target HTTP/1.1", header lines (a line starting with white space continues the previous
// value), a blank line, the body. The target may itself contain spaces.
SuiteRequest parseRequest(const std::string& text) {
    SuiteRequest req;
    size_t lineEnd = text.find('\n');
    std::string first = text.substr(0, lineEnd);
    size_t sp = first.find(' ');
    size_t proto = first.rfind(" HTTP/");
    req.method = first.substr(0, sp);
    req.target = first.substr(sp + 1, proto - sp - 1);
    size_t pos = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        if (line.empty()) {
            req.body = text.substr(pos);
            break;
        }
        if ((line[0] == ' ' || line[0] == '\t') && !req.headers.empty()) {
            req.headers.back().second += "\n" + line;
            continue;
        }
        size_t colon = line.find(':');
        req.headers.emplace_back(line.substr(0, colon), line.substr(colon + 1));
    }
    return req;
}

std::string hostOf(const HttpHeaders& headers) {
    for (const auto& [name, value] : headers) {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
        if (lower == "host") return value;
    }
    return {};
}

// The request in the suite's own text form, to compare with *-signed-request.txt.
std::string render(const HttpRequest& request, const std::string& origin) {
    std::string out = request.method + " " + request.url.substr(origin.size()) + " HTTP/1.1\n";
    for (const auto& [name, value] : request.headers) out += name + ":" + value + "\n";
    out += "\n" + request.body;
    return out;
}

struct SuiteCase {
    std::string name;
};
void PrintTo(const SuiteCase& c, std::ostream* os) { *os << c.name; }

std::vector<SuiteCase> suiteCases() {
    std::vector<SuiteCase> cases;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kSuiteDir, ec)) {
        if (entry.is_directory() && fs::exists(entry.path() / "context.json")) {
            cases.push_back({entry.path().filename().string()});
        }
    }
    std::sort(cases.begin(), cases.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return cases;
}

class SigV4Suite : public ::testing::TestWithParam<SuiteCase> {
protected:
    void SetUp() override {
        dir_ = kSuiteDir / GetParam().name;
        auto context = readText(dir_ / "context.json");
        auto request = readText(dir_ / "request.txt");
        ASSERT_TRUE(context && request) << "case " << GetParam().name << " lacks context.json or request.txt";
        context_ = nlohmann::json::parse(*context);
        suiteRequest_ = parseRequest(*request);

        const auto& creds = context_.at("credentials");
        credentials_.accessKeyId = creds.at("access_key_id").get<std::string>();
        credentials_.secretAccessKey = creds.at("secret_access_key").get<std::string>();
        credentials_.sessionToken = creds.value("token", "");

        auto time = parseRfc3339Strict(context_.at("timestamp").get<std::string>());
        ASSERT_TRUE(time.has_value()) << "unreadable timestamp in " << GetParam().name;
        params_.region = context_.at("region").get<std::string>();
        params_.service = context_.at("service").get<std::string>();
        params_.time = *time;
        params_.normalizePath = context_.value("normalize", true);
        params_.doubleEncodePath = true;
        params_.signBody = true;
        params_.omitSessionToken = context_.value("omit_session_token", false);
        params_.expires = std::chrono::seconds(context_.value("expiration_in_seconds", 3600));
    }

    HttpRequest makeRequest() const {
        HttpRequest request;
        request.method = suiteRequest_.method;
        request.url = origin() + suiteRequest_.target;
        request.headers = suiteRequest_.headers;
        request.body = suiteRequest_.body;
        return request;
    }

    std::string origin() const { return "https://" + hostOf(suiteRequest_.headers); }

    // Compares the products of one form with the case's files of that form.
    void expectProducts(const std::string& form, const SigningResult& result, const HttpRequest& signedRequest) {
        const std::string& name = GetParam().name;
        auto expectFile = [&](const std::string& file, const std::string& actual) {
            auto expected = readText(dir_ / (form + "-" + file));
            ASSERT_TRUE(expected.has_value()) << name << ": missing " << form << "-" << file;
            EXPECT_EQ(*expected, actual) << "case " << name << ", " << form << " form, " << file
                                         << "\n--- expected ---\n" << *expected << "\n--- actual ---\n" << actual;
        };
        expectFile("canonical-request.txt", result.canonicalRequest);
        expectFile("string-to-sign.txt", result.stringToSign);
        expectFile("signature.txt", result.signature);
        expectFile("signed-request.txt", render(signedRequest, origin()));
    }

    fs::path dir_;
    nlohmann::json context_;
    SuiteRequest suiteRequest_;
    AwsCredentials credentials_;
    SigningParams params_;
};

TEST(SigV4SuiteFolder, IsPresentAndComplete) {
    auto cases = suiteCases();
    ASSERT_FALSE(cases.empty()) << "no cases found under " << kSuiteDir;
    for (const auto& c : cases) {
        for (const char* file : {"request.txt", "header-canonical-request.txt", "header-string-to-sign.txt",
                                 "header-signature.txt", "header-signed-request.txt"}) {
            EXPECT_TRUE(fs::exists(kSuiteDir / c.name / file)) << c.name << " lacks " << file;
        }
    }
}

TEST_P(SigV4Suite, HeaderForm) {
    HttpRequest request = makeRequest();
    SigningParams params = params_;
    // The suite's "sign_body" asks for the x-amz-content-sha256 header; the payload is hashed either way.
    params.addContentSha256Header = context_.value("sign_body", false);
    SigningResult result = SigV4Signer::sign(request, credentials_, params);
    expectProducts("header", result, request);
}

TEST_P(SigV4Suite, QueryForm) {
    if (!fs::exists(dir_ / "query-signed-request.txt")) {
        GTEST_SKIP() << GetParam().name << " has no presigned form";
    }
    HttpRequest request = makeRequest();
    SigningResult result = SigV4Signer::presign(request, credentials_, params_);
    expectProducts("query", result, request);
}

INSTANTIATE_TEST_SUITE_P(Aws, SigV4Suite, ::testing::ValuesIn(suiteCases()),
                         [](const ::testing::TestParamInfo<SuiteCase>& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// ---------------------------------------------------------------------------------------------
// Behaviour beyond the suite: how the client layer's own requests are signed.

AwsCredentials exampleCredentials(std::string token = {}) {
    return AwsCredentials{"AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY", std::move(token), std::nullopt};
}

SigningParams exampleParams() {
    SigningParams p;
    p.region = "us-east-1";
    p.service = "service";
    p.time = *parseRfc3339Strict("2015-08-30T12:36:00Z");
    return p;
}

std::vector<std::string> headerNames(const HttpHeaders& headers) {
    std::vector<std::string> names;
    for (const auto& h : headers) names.push_back(h.first);
    return names;
}

std::string header(const HttpHeaders& headers, const std::string& name) {
    std::string found;
    for (const auto& h : headers) {
        if (h.first == name) found = h.second;
    }
    return found;
}

TEST(SigV4Signer, SigningAgainReplacesEarlierSignatureHeaders) {
    HttpRequest request;
    request.url = "https://example.amazonaws.com/";
    SigningParams params = exampleParams();
    SigV4Signer::sign(request, exampleCredentials("token-1"), params);
    params.time += std::chrono::minutes(5);
    SigningResult second = SigV4Signer::sign(request, exampleCredentials("token-2"), params);

    EXPECT_EQ(headerNames(request.headers),
              (std::vector<std::string>{"Host", "X-Amz-Security-Token", "X-Amz-Date", "Authorization"}));
    EXPECT_EQ(header(request.headers, "X-Amz-Date"), "20150830T124100Z");
    EXPECT_EQ(header(request.headers, "X-Amz-Security-Token"), "token-2");
    EXPECT_NE(header(request.headers, "Authorization").find("Signature=" + second.signature), std::string::npos);
}

TEST(SigV4Signer, AddsHostWithNonDefaultPortAndSignsIt) {
    HttpRequest request;
    request.url = "http://127.0.0.1:4566/";
    SigningResult r = SigV4Signer::sign(request, exampleCredentials(), exampleParams());
    EXPECT_EQ(header(request.headers, "Host"), "127.0.0.1:4566");
    EXPECT_NE(r.canonicalRequest.find("\nhost:127.0.0.1:4566\n"), std::string::npos) << r.canonicalRequest;
}

TEST(SigV4Signer, LeavesTransportHeadersUnsigned) {
    HttpRequest request;
    request.url = "https://example.amazonaws.com/";
    request.headers = {{"User-Agent", "pelko/1.0"}, {"Expect", "100-continue"}, {"Content-Type", "application/json"}};
    SigningResult r = SigV4Signer::sign(request, exampleCredentials(), exampleParams());
    EXPECT_NE(r.canonicalRequest.find("\ncontent-type;host;x-amz-date\n"), std::string::npos) << r.canonicalRequest;
    EXPECT_EQ(r.canonicalRequest.find("user-agent"), std::string::npos) << r.canonicalRequest;
}

TEST(SigV4Signer, PayloadHashChoices) {
    struct Case {
        const char* what;
        bool signBody;
        const char* presetHash;  // x-amz-content-sha256 already on the request
        std::string expected;
    };
    const std::vector<Case> cases{
        {"body hashed", true, nullptr, sha256Hex("{\"a\":1}")},
        {"unsigned payload", false, nullptr, "UNSIGNED-PAYLOAD"},
        {"caller's hash wins", true, "abc123", "abc123"},
    };
    for (const auto& c : cases) {
        HttpRequest request;
        request.method = "PUT";
        request.url = "https://bucket.s3.us-east-1.amazonaws.com/key";
        request.body = "{\"a\":1}";
        if (c.presetHash) request.headers.emplace_back("x-amz-content-sha256", c.presetHash);
        SigningParams params = exampleParams();
        params.signBody = c.signBody;
        params.addContentSha256Header = true;
        SigningResult r = SigV4Signer::sign(request, exampleCredentials(), params);
        std::string lastLine = r.canonicalRequest.substr(r.canonicalRequest.rfind('\n') + 1);
        EXPECT_EQ(lastLine, c.expected) << c.what;
        EXPECT_EQ(header(request.headers, "x-amz-content-sha256"), c.expected) << c.what;
        EXPECT_EQ(std::count_if(request.headers.begin(), request.headers.end(),
                                [](const auto& h) { return h.first == "x-amz-content-sha256"; }),
                  1)
            << c.what;
    }
}

TEST(SigV4Signer, HashesBodyFileWhenStreaming) {
    pelko::test::TempHome home;
    const std::string path = home.path() + "/upload.bin";
    std::string content(200000, 'x');
    pelko::test::writeFile(path, content);
    HttpRequest request;
    request.method = "PUT";
    request.url = "https://bucket.s3.us-east-1.amazonaws.com/big";
    request.bodyFile = path;
    SigningParams params = exampleParams();
    params.addContentSha256Header = true;
    SigV4Signer::sign(request, exampleCredentials(), params);
    EXPECT_EQ(header(request.headers, "x-amz-content-sha256"), sha256Hex(content));
}

TEST(SigV4Signer, S3PathIsSignedAsSent) {
    // S3 keys are encoded once and signed without normalisation: "a/../b" and "%2F" stay.
    HttpRequest request;
    request.url = "https://bucket.s3.us-east-1.amazonaws.com/dir/../my%20file%2Fx.txt";
    SigningParams params = exampleParams();
    params.normalizePath = false;
    params.doubleEncodePath = false;
    SigningResult r = SigV4Signer::sign(request, exampleCredentials(), params);
    EXPECT_EQ(r.canonicalRequest.substr(0, r.canonicalRequest.find("\n\n")), "GET\n/dir/../my%20file%2Fx.txt")
        << r.canonicalRequest;

    // Every other service encodes the (already encoded) path once more.
    HttpRequest other;
    other.url = "https://lambda.us-east-1.amazonaws.com/2015-03-31/functions/my%20fn/invocations";
    SigningResult o = SigV4Signer::sign(other, exampleCredentials(), exampleParams());
    EXPECT_EQ(o.canonicalRequest.substr(0, o.canonicalRequest.find("\n\n")),
              "GET\n/2015-03-31/functions/my%2520fn/invocations")
        << o.canonicalRequest;
}

TEST(SigV4Signer, CanonicalQueryReencodesStrictlyAndSortsByKeyThenValue) {
    HttpRequest request;
    request.url = "https://example.amazonaws.com/?b=2&a=z&a=y&flag&c=x%2By+z&d=%7e";
    SigningResult r = SigV4Signer::sign(request, exampleCredentials(), exampleParams());
    std::istringstream lines(r.canonicalRequest);
    std::string method, path, query;
    std::getline(lines, method);
    std::getline(lines, path);
    std::getline(lines, query);
    EXPECT_EQ(query, "a=y&a=z&b=2&c=x%2By%2Bz&d=~&flag=");
}

TEST(SigV4Signer, PresignKeepsOwnParametersAndReplacesAnEarlierPresignature) {
    HttpRequest request;
    request.url = "https://bucket.s3.eu-west-1.amazonaws.com/my%20key.txt?versionId=v%2B1";
    SigningParams params = exampleParams();
    params.region = "eu-west-1";
    params.service = "s3";
    params.normalizePath = false;
    params.doubleEncodePath = false;
    params.signBody = false;
    params.expires = std::chrono::seconds(600);
    SigV4Signer::presign(request, exampleCredentials("tok/en+"), params);
    std::string first = request.url;
    params.time += std::chrono::hours(1);
    SigningResult again = SigV4Signer::presign(request, exampleCredentials("tok/en+"), params);

    const std::string prefix = "https://bucket.s3.eu-west-1.amazonaws.com/my%20key.txt?versionId=v%2B1&X-Amz-Algorithm=";
    EXPECT_EQ(request.url.substr(0, prefix.size()), prefix) << request.url;
    EXPECT_NE(request.url.find("&X-Amz-Expires=600&X-Amz-Security-Token=tok%2Fen%2B&X-Amz-Signature=" +
                               again.signature),
              std::string::npos)
        << request.url;
    EXPECT_NE(request.url.find("X-Amz-Date=20150830T133600Z"), std::string::npos) << request.url;
    EXPECT_EQ(request.url.find("20150830T123600Z"), std::string::npos) << "earlier presignature left in " << request.url;
    EXPECT_NE(again.canonicalRequest.find("\nUNSIGNED-PAYLOAD"), std::string::npos);
    EXPECT_TRUE(request.headers.empty()) << "presigning must not add headers";
}

TEST(SigV4Signer, PresignRejectsLifetimesSigV4DoesNotAllow) {
    for (long seconds : {0L, -5L, 604801L}) {
        HttpRequest request;
        request.url = "https://example.amazonaws.com/";
        SigningParams params = exampleParams();
        params.expires = std::chrono::seconds(seconds);
        EXPECT_THROW(SigV4Signer::presign(request, exampleCredentials(), params), std::invalid_argument) << seconds;
    }
    HttpRequest request;
    request.url = "https://example.amazonaws.com";
    SigningParams params = exampleParams();
    params.expires = std::chrono::seconds(604800);
    EXPECT_NO_THROW(SigV4Signer::presign(request, exampleCredentials(), params));
    EXPECT_EQ(request.url.rfind("https://example.amazonaws.com/?X-Amz-Algorithm=", 0), 0u) << request.url;
}

// AWS's published S3 examples (GET Object with a Range header, and a presigned GET): S3 signs the
// path as sent and sends x-amz-content-sha256.
TEST(SigV4Signer, MatchesAwsPublishedS3Examples) {
    const AwsCredentials creds{"AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", "", std::nullopt};
    SigningParams params;
    params.region = "us-east-1";
    params.service = "s3";
    params.time = *parseRfc3339Strict("2013-05-24T00:00:00Z");
    params.normalizePath = false;
    params.doubleEncodePath = false;
    params.addContentSha256Header = true;

    HttpRequest get;
    get.url = "https://examplebucket.s3.amazonaws.com/test.txt";
    get.headers = {{"Range", "bytes=0-9"}};
    SigningResult r = SigV4Signer::sign(get, creds, params);
    EXPECT_EQ(r.signature, "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41") << r.canonicalRequest;

    HttpRequest link;
    link.url = "https://examplebucket.s3.amazonaws.com/test.txt";
    params.signBody = false;
    params.expires = std::chrono::hours(24);
    SigningResult p = SigV4Signer::presign(link, creds, params);
    EXPECT_EQ(p.signature, "aeeed9bbccd4d02ee5c0109b86d86835f995330da4c265957d157751f604d404") << p.canonicalRequest;
}

}  // namespace
