#include "Pelko/aws/Endpoints.h"

#include "Pelko/aws/AwsError.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

using namespace pelko::aws;
namespace fs = std::filesystem;

namespace {

using Env = std::map<std::string, std::string>;

EnvLookup envOf(Env values) {
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

const EnvLookup kNoEnv = envOf({});

std::string replaceRegion(std::string pattern, const std::string& region) {
    const std::string marker = "{region}";
    if (auto pos = pattern.find(marker); pos != std::string::npos) pattern.replace(pos, marker.size(), region);
    return pattern;
}

// ---------------------------------------------------------------------------------------------
// The service table against botocore's own models.

struct ModelMetadata {
    std::string apiVersion;
    nlohmann::json metadata;
};

std::optional<fs::path> botocoreDataDir() {
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("PELKO_BOTOCORE_DATA")) candidates.emplace_back(env);
    candidates.emplace_back("/root/.pyenv/versions/3.11.7/lib/python3.11/site-packages/botocore/data");
    candidates.emplace_back("/usr/lib/python3/dist-packages/botocore/data");
    for (const auto& c : candidates) {
        std::error_code ec;
        if (fs::is_directory(c / "ec2", ec)) return c;
    }
    return std::nullopt;
}

std::optional<std::string> readModel(const fs::path& file) {
    std::string command;
    if (fs::exists(file)) {
        command = "cat '" + file.string() + "'";
    } else if (fs::exists(file.string() + ".gz")) {
        command = "gzip -dc '" + file.string() + ".gz'";
    } else {
        return std::nullopt;
    }
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string out;
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
    return ::pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

// Botocore's folder name of each service.
std::string botocoreName(const ServiceInfo& s) { return s.id; }

std::optional<ModelMetadata> newestModel(const fs::path& data, const std::string& service) {
    std::set<std::string> versions;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(data / service, ec)) {
        if (entry.is_directory()) versions.insert(entry.path().filename().string());
    }
    if (versions.empty()) return std::nullopt;
    auto text = readModel(data / service / *versions.rbegin() / "service-2.json");
    if (!text) return std::nullopt;
    // Only the metadata object is of interest; parsing the whole EC2 model would take seconds.
    size_t key = text->find("\"metadata\"");
    size_t open = key == std::string::npos ? key : text->find('{', key);
    if (open == std::string::npos) return std::nullopt;
    int depth = 0;
    bool inString = false;
    for (size_t i = open; i < text->size(); ++i) {
        char c = (*text)[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            return ModelMetadata{*versions.rbegin(), nlohmann::json::parse(text->substr(open, i - open + 1))};
        }
    }
    return std::nullopt;
}

std::string protocolName(Protocol p) {
    switch (p) {
        case Protocol::ec2: return "ec2";
        case Protocol::query: return "query";
        case Protocol::json: return "json";
        case Protocol::restJson: return "rest-json";
        case Protocol::restXml: return "rest-xml";
    }
    return "?";
}

TEST(ServiceInfo, MatchesBotocoreModels) {
    auto data = botocoreDataDir();
    if (!data) GTEST_SKIP() << "botocore's data folder is not on this machine (set PELKO_BOTOCORE_DATA)";
    for (const ServiceInfo* s : services::all()) {
        auto model = newestModel(*data, botocoreName(*s));
        ASSERT_TRUE(model.has_value()) << "no model for " << s->id << " under " << *data;
        const auto& m = model->metadata;
        SCOPED_TRACE(s->id);
        EXPECT_EQ(s->apiVersion, model->apiVersion);
        EXPECT_EQ(s->apiVersion, m.value("apiVersion", ""));
        EXPECT_EQ(s->endpointPrefix, m.value("endpointPrefix", ""));
        EXPECT_EQ(s->signingName, m.value("signingName", m.value("endpointPrefix", "")));
        EXPECT_EQ(s->sdkServiceId, m.value("serviceId", ""));
        // CloudWatch's model lists newer protocols first; the one we speak must be among them.
        std::vector<std::string> protocols = m.value("protocols", std::vector<std::string>{});
        protocols.push_back(m.value("protocol", ""));
        EXPECT_NE(std::find(protocols.begin(), protocols.end(), protocolName(s->protocol)), protocols.end())
            << protocolName(s->protocol) << " is not a protocol of the model";
        if (s->protocol == Protocol::json) {
            EXPECT_EQ(s->jsonVersion, m.value("jsonVersion", ""));
            EXPECT_EQ(s->targetPrefix, m.value("targetPrefix", ""));
        }
    }
}

TEST(ServiceInfo, TableHasTheExpectedServicesAndFlags) {
    std::set<std::string> ids;
    for (const ServiceInfo* s : services::all()) ids.insert(s->id);
    EXPECT_EQ(ids, (std::set<std::string>{"ec2", "s3", "iam", "rds", "lambda", "dynamodb", "cloudwatch", "logs",
                                          "cloudfront", "route53", "sns", "sqs", "ecs", "ecr", "elasticache",
                                          "elbv2", "amplify", "apigatewayv2", "ce", "secretsmanager", "ssm", "sso",
                                          "sso-oidc", "sts"}));
    EXPECT_EQ(services::all().size(), ids.size()) << "a service is listed twice";
    for (const ServiceInfo* s : services::all()) {
        bool shouldBeGlobal = s->id == "iam" || s->id == "cloudfront" || s->id == "route53" || s->id == "ce";
        bool shouldBeUnsigned = s->id == "sso" || s->id == "sso-oidc";
        EXPECT_EQ(s->global, shouldBeGlobal) << s->id;
        EXPECT_EQ(s->unsignedRequests, shouldBeUnsigned) << s->id;
    }
    EXPECT_EQ(services::cloudwatch().protocol, Protocol::query);
    EXPECT_EQ(services::sqs().jsonVersion, "1.0");
    EXPECT_EQ(services::sqs().targetPrefix, "AmazonSQS");
    EXPECT_EQ(services::sts().protocol, Protocol::query);
}

TEST(ServiceInfo, EnvironmentSuffixAndConfigKeyFollowTheSdkServiceId) {
    struct Case {
        const ServiceInfo& service;
        const char* suffix;
        const char* key;
    };
    const std::vector<Case> cases{
        {services::logs(), "CLOUDWATCH_LOGS", "cloudwatch_logs"},
        {services::ssoOidc(), "SSO_OIDC", "sso_oidc"},
        {services::elbv2(), "ELASTIC_LOAD_BALANCING_V2", "elastic_load_balancing_v2"},
        {services::route53(), "ROUTE_53", "route_53"},
        {services::costExplorer(), "COST_EXPLORER", "cost_explorer"},
        {services::secretsManager(), "SECRETS_MANAGER", "secrets_manager"},
        {services::apigatewayv2(), "APIGATEWAYV2", "apigatewayv2"},
        {services::dynamodb(), "DYNAMODB", "dynamodb"},
        {services::cloudwatch(), "CLOUDWATCH", "cloudwatch"},
        {services::ec2(), "EC2", "ec2"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.service.endpointEnvSuffix(), c.suffix) << c.service.id;
        EXPECT_EQ(c.service.configSectionKey(), c.key) << c.service.id;
    }
}

// ---------------------------------------------------------------------------------------------
// Standard endpoints.

TEST(Endpoints, KnownRegionsInMenuOrder) {
    EXPECT_EQ(knownRegionIds(),
              (std::vector<std::string>{
                  "us-east-1", "us-east-2", "us-west-1", "us-west-2", "af-south-1", "ap-east-1", "ap-east-2",
                  "ap-south-1", "ap-south-2", "ap-southeast-1", "ap-southeast-2", "ap-southeast-3", "ap-southeast-4",
                  "ap-southeast-5", "ap-southeast-6", "ap-southeast-7", "ap-northeast-1", "ap-northeast-2", "ap-northeast-3", "ca-central-1", "ca-west-1", "eu-central-1",
                  "eu-central-2", "eu-west-1", "eu-west-2", "eu-west-3", "eu-south-1", "eu-south-2", "eu-north-1",
                  "il-central-1", "me-central-1", "me-south-1", "mx-central-1", "sa-east-1"}));
}

TEST(Endpoints, StandardEndpointOfEveryServiceInSeveralRegions) {
    const std::map<std::string, std::string> expected{
        {"ec2", "https://ec2.{region}.amazonaws.com"},
        {"s3", "https://s3.{region}.amazonaws.com"},
        {"iam", "https://iam.amazonaws.com"},
        {"rds", "https://rds.{region}.amazonaws.com"},
        {"lambda", "https://lambda.{region}.amazonaws.com"},
        {"dynamodb", "https://dynamodb.{region}.amazonaws.com"},
        {"cloudwatch", "https://monitoring.{region}.amazonaws.com"},
        {"logs", "https://logs.{region}.amazonaws.com"},
        {"cloudfront", "https://cloudfront.amazonaws.com"},
        {"route53", "https://route53.amazonaws.com"},
        {"sns", "https://sns.{region}.amazonaws.com"},
        {"sqs", "https://sqs.{region}.amazonaws.com"},
        {"ecs", "https://ecs.{region}.amazonaws.com"},
        {"ecr", "https://api.ecr.{region}.amazonaws.com"},
        {"elasticache", "https://elasticache.{region}.amazonaws.com"},
        {"elbv2", "https://elasticloadbalancing.{region}.amazonaws.com"},
        {"amplify", "https://amplify.{region}.amazonaws.com"},
        {"apigatewayv2", "https://apigateway.{region}.amazonaws.com"},
        {"ce", "https://ce.us-east-1.amazonaws.com"},
        {"secretsmanager", "https://secretsmanager.{region}.amazonaws.com"},
        {"ssm", "https://ssm.{region}.amazonaws.com"},
        {"sso", "https://portal.sso.{region}.amazonaws.com"},
        {"sso-oidc", "https://oidc.{region}.amazonaws.com"},
        {"sts", "https://sts.{region}.amazonaws.com"},
    };
    ASSERT_EQ(expected.size(), services::all().size());
    for (const std::string region : {"us-east-1", "eu-west-2", "ap-southeast-4", "il-central-1"}) {
        for (const ServiceInfo* s : services::all()) {
            ResolvedEndpoint e = resolveEndpoint(*s, region, {}, kNoEnv);
            ASSERT_TRUE(expected.count(s->id)) << s->id;
            EXPECT_EQ(e.url, replaceRegion(expected.at(s->id), region)) << s->id << " in " << region;
            EXPECT_EQ(e.signingRegion, s->global ? "us-east-1" : region) << s->id << " in " << region;
            EXPECT_FALSE(e.custom) << s->id;
        }
    }
}

TEST(Endpoints, EveryKnownRegionResolves) {
    for (const auto& region : knownRegionIds()) {
        EXPECT_EQ(resolveEndpoint(services::ec2(), region, {}, kNoEnv).url, "https://ec2." + region + ".amazonaws.com");
    }
}

TEST(Endpoints, RejectsRegionsThatWouldChangeTheHost) {
    for (const char* bad : {"", "us-east-1/evil", "evil.com#", "us-east-1.attacker.example", "-us-east-1", "us east"}) {
        try {
            resolveEndpoint(services::ec2(), bad, {}, kNoEnv);
            ADD_FAILURE() << "region \"" << bad << "\" was accepted";
        } catch (const AwsClientError& e) {
            EXPECT_EQ(e.kind(), AwsClientError::Kind::configuration) << bad;
        }
    }
    // Global services have one endpoint whatever the region.
    EXPECT_EQ(resolveEndpoint(services::iam(), "", {}, kNoEnv).url, "https://iam.amazonaws.com");
}

// ---------------------------------------------------------------------------------------------
// Configured endpoints.

TEST(Endpoints, OverridePrecedence) {
    struct Case {
        const char* what;
        const ServiceInfo& service;
        Env env;
        EndpointOverrides overrides;
        std::string expectedUrl;
    };
    const EndpointOverrides both{"http://profile:1", "http://profile-service:2", false};
    const std::vector<Case> cases{
        {"profile endpoint_url only", services::s3(), {}, {"http://profile:1", "", false}, "http://profile:1"},
        {"services section beats profile", services::s3(), {}, both, "http://profile-service:2"},
        {"AWS_ENDPOINT_URL beats the profile", services::s3(), {{"AWS_ENDPOINT_URL", "http://env:3"}}, both,
         "http://env:3"},
        {"service variable beats all",
         services::s3(),
         {{"AWS_ENDPOINT_URL", "http://env:3"}, {"AWS_ENDPOINT_URL_S3", "http://env-s3:4"}},
         both,
         "http://env-s3:4"},
        {"another service's variable is ignored", services::s3(), {{"AWS_ENDPOINT_URL_EC2", "http://env-ec2:5"}}, both,
         "http://profile-service:2"},
        {"empty variables count as absent",
         services::s3(),
         {{"AWS_ENDPOINT_URL_S3", ""}, {"AWS_ENDPOINT_URL", "  "}},
         both,
         "http://profile-service:2"},
        {"multi-word service id", services::logs(), {{"AWS_ENDPOINT_URL_CLOUDWATCH_LOGS", "http://logs:6"}}, {},
         "http://logs:6"},
        {"ELB v2", services::elbv2(), {{"AWS_ENDPOINT_URL_ELASTIC_LOAD_BALANCING_V2", "http://elb:7"}}, {},
         "http://elb:7"},
        {"SSO OIDC", services::ssoOidc(), {{"AWS_ENDPOINT_URL_SSO_OIDC", "http://oidc:8"}}, {}, "http://oidc:8"},
        {"trailing slash removed", services::s3(), {{"AWS_ENDPOINT_URL", "http://localhost:4566/"}}, {},
         "http://localhost:4566"},
        {"base path kept", services::s3(), {{"AWS_ENDPOINT_URL", "https://gw.example/aws/"}}, {},
         "https://gw.example/aws"},
        {"white space trimmed", services::sqs(), {{"AWS_ENDPOINT_URL", " http://127.0.0.1:5000\n"}}, {},
         "http://127.0.0.1:5000"},
    };
    for (const auto& c : cases) {
        ResolvedEndpoint e = resolveEndpoint(c.service, "eu-west-1", c.overrides, envOf(c.env));
        EXPECT_EQ(e.url, c.expectedUrl) << c.what;
        EXPECT_TRUE(e.custom) << c.what;
        EXPECT_EQ(e.signingRegion, "eu-west-1") << c.what;
    }
}

TEST(Endpoints, CustomEndpointOfGlobalServiceStillSignsForUsEast1) {
    for (const ServiceInfo* s : {&services::iam(), &services::cloudfront(), &services::route53(),
                                 &services::costExplorer()}) {
        ResolvedEndpoint e =
            resolveEndpoint(*s, "eu-central-1", {}, envOf({{"AWS_ENDPOINT_URL", "http://localhost:4566"}}));
        EXPECT_EQ(e.url, "http://localhost:4566") << s->id;
        EXPECT_EQ(e.signingRegion, "us-east-1") << s->id;
        EXPECT_TRUE(e.custom) << s->id;
    }
}

TEST(Endpoints, IgnoreConfiguredEndpoints) {
    const Env env{{"AWS_ENDPOINT_URL", "http://env:3"}, {"AWS_ENDPOINT_URL_EC2", "http://env-ec2:4"}};
    const EndpointOverrides profile{"http://profile:1", "http://profile-service:2", false};
    const std::string standard = "https://ec2.eu-west-1.amazonaws.com";

    EndpointOverrides ignoring = profile;
    ignoring.ignoreConfiguredEndpoints = true;
    EXPECT_EQ(resolveEndpoint(services::ec2(), "eu-west-1", ignoring, envOf(env)).url, standard);

    for (const char* value : {"true", "TRUE", "True"}) {
        Env withFlag = env;
        withFlag["AWS_IGNORE_CONFIGURED_ENDPOINT_URLS"] = value;
        ResolvedEndpoint e = resolveEndpoint(services::ec2(), "eu-west-1", profile, envOf(withFlag));
        EXPECT_EQ(e.url, standard) << value;
        EXPECT_FALSE(e.custom) << value;
    }
    for (const char* value : {"false", "", "1", "yes"}) {
        Env withFlag = env;
        withFlag["AWS_IGNORE_CONFIGURED_ENDPOINT_URLS"] = value;
        EXPECT_EQ(resolveEndpoint(services::ec2(), "eu-west-1", profile, envOf(withFlag)).url, "http://env-ec2:4")
            << value;
    }
}

TEST(Endpoints, BadCustomUrlIsAConfigurationErrorNamingItsSource) {
    struct Case {
        Env env;
        EndpointOverrides overrides;
        std::string source;
    };
    const std::vector<Case> cases{
        {{{"AWS_ENDPOINT_URL_S3", "localhost:4566"}}, {}, "AWS_ENDPOINT_URL_S3"},
        {{{"AWS_ENDPOINT_URL", "ftp://files.example"}}, {}, "AWS_ENDPOINT_URL"},
        {{}, {"http://", "", false}, "endpoint_url"},
        {{}, {"", "http://host:99999", false}, "services section"},
        {{{"AWS_ENDPOINT_URL", "http://host/?x=1"}}, {}, "AWS_ENDPOINT_URL"},
        {{{"AWS_ENDPOINT_URL", "http://ho st:1"}}, {}, "AWS_ENDPOINT_URL"},
        {{{"AWS_ENDPOINT_URL", "http://host/a b"}}, {}, "AWS_ENDPOINT_URL"},
    };
    for (const auto& c : cases) {
        try {
            auto e = resolveEndpoint(services::s3(), "us-east-1", c.overrides, envOf(c.env));
            ADD_FAILURE() << "accepted, resolved to " << e.url << " (source " << c.source << ")";
        } catch (const AwsClientError& e) {
            EXPECT_EQ(e.kind(), AwsClientError::Kind::configuration) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.source), std::string::npos)
                << "expected the text to name " << c.source << ", got: " << e.what();
        }
    }
}

TEST(Endpoints, BadCustomUrlWithCredentialsIsNotEchoed) {
    try {
        resolveEndpoint(services::s3(), "us-east-1", {}, envOf({{"AWS_ENDPOINT_URL", "http://user:s3cr3t@host:1"}}));
        ADD_FAILURE() << "a URL with user information was accepted";
    } catch (const AwsClientError& e) {
        EXPECT_EQ(std::string(e.what()).find("s3cr3t"), std::string::npos) << e.what();
    }
}

TEST(Endpoints, ARejectedUrlIsRepeatedWithoutItsQueryOrUserInformation) {
    struct Case {
        const char* url;
        const char* shown;
    };
    const Case cases[] = {
        {"http://localhost:4566/?X-Amz-Security-Token=s3cr3t", "\"http://localhost:4566/\""},
        {"https://host/path?token=s3cr3t#frag", "\"https://host/path\""},
        {"http://host:1#s3cr3t", "\"http://host:1\""},
        {"http://user:s3cr3t@host:99999/x", "\"http://host:99999/x\""},
        {"http://s3cr3t@host/?a=s3cr3t", "\"http://host/\""},
        {"user:s3cr3t@host:1", "\"host:1\""},
        {"ftp://a:s3cr3t@files.example/in@path", "\"ftp://files.example/in@path\""},
        {"http://user:s3cr3t?x@host:1/x", "\"http://host:1/x\""},
        {"http://user:s3cr3t#x@host:1", "\"http://host:1\""},
        {"https://s3cr3t?#:s3cr3t@host/p?q=s3cr3t", "\"https://host/p\""},
    };
    for (const auto& c : cases) {
        try {
            resolveEndpoint(services::s3(), "us-east-1", {c.url, "", false}, envOf({}));
            ADD_FAILURE() << "accepted " << c.url;
        } catch (const AwsClientError& e) {
            const std::string text = e.what();
            EXPECT_EQ(text.find("s3cr3t"), std::string::npos) << text;
            EXPECT_NE(text.find(c.shown), std::string::npos) << "expected " << c.shown << " in: " << text;
        }
    }
}

TEST(Endpoints, ProcessEnvironmentTreatsEmptyAsAbsent) {
    const std::string name = "PELKO_ENDPOINTS_TEST_VARIABLE";
    EnvLookup env = processEnvironment();
    ::unsetenv(name.c_str());
    EXPECT_FALSE(env(name).has_value());
    ::setenv(name.c_str(), "", 1);
    EXPECT_FALSE(env(name).has_value());
    ::setenv(name.c_str(), "http://x:1", 1);
    EXPECT_EQ(env(name), std::optional<std::string>("http://x:1"));
    ::unsetenv(name.c_str());
}

}  // namespace
