#pragma once
// The 21 AWS services of the sidebar's service picker, in picker order. The raw value is also the
// title shown to the user ("Route 53") and the identity in lists.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace pelko {

class NavigationItem;

class AWSService {
public:
    enum Value : std::uint8_t {
        ec2,
        s3,
        rds,
        lambda,
        cloudFront,
        iam,
        route53,
        sqs,
        sns,
        vpc,
        dynamoDB,
        cloudWatch,
        elb,
        elastiCache,
        secretsManager,
        ssm,
        ecr,
        ecs,
        apiGateway,
        amplify,
        costExplorer,
    };
    static constexpr std::size_t caseCount = 21;

    constexpr AWSService(Value value) : value_(value) {}  // NOLINT: implicit, like an enum case
    constexpr Value value() const { return value_; }
    constexpr operator Value() const { return value_; }

    // The title: "EC2", "Route 53", "Systems Manager".
    std::string_view rawValue() const;
    std::string_view title() const { return rawValue(); }
    // The symbol name of the service's icon ("server.rack").
    std::string_view icon() const;
    // The service's screens in declaration order of NavigationItem; never empty. Built anew on
    // every call (include NavigationItem.h to use it).
    std::vector<NavigationItem> navigationItems() const;

    static const std::array<AWSService, caseCount>& allCases();
    // Exact, case-sensitive match of the raw value.
    static std::optional<AWSService> fromRawValue(std::string_view rawValue);

private:
    Value value_;
};

}  // namespace pelko
