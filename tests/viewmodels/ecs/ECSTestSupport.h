/*
 * Each builder returns a finished response body as a string, which a test hands to the fake AWS as
 * the answer of one operation. They come in pairs that follow the two steps of an ECS load: a list
 * operation answers with ARNs, then a describe operation answers with the details. A test normally
 * gives both builders of a pair the same names, so that the two answers agree. Nothing is kept
 * between calls apart from the constant ARN prefix.
 */
#pragma once
// Shared set-up of the ECS view-model and screen tests: the routed fake AWS (requests routed by
// their X-Amz-Target operation) and small builders of ECS json 1.1 answers.

#include "support/ui/RoutedFakeAws.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace pelko::test {

// Ends with the colon, so a builder appends only the resource part, such as "cluster/prod".
inline const std::string kEcsArn = "arn:aws:ecs:eu-west-1:123456789012:";

inline std::string clusterArnsJson(const std::vector<std::string>& names) {
    // Starts as an array so that an empty list of names is written as [] and not as null.
    nlohmann::json arns = nlohmann::json::array();
    for (const std::string& name : names) arns.push_back(kEcsArn + "cluster/" + name);
    return nlohmann::json{{"clusterArns", arns}}.dump();
}

inline std::string clustersJson(const std::vector<std::string>& names) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& name : names) {
        list.push_back({{"clusterName", name}, {"clusterArn", kEcsArn + "cluster/" + name}, {"status", "ACTIVE"}});
    }
    return nlohmann::json{{"clusters", list}, {"failures", nlohmann::json::array()}}.dump();
}

inline std::string serviceArnsJson(const std::string& cluster, const std::vector<std::string>& names) {
    nlohmann::json arns = nlohmann::json::array();
    for (const std::string& name : names) arns.push_back(kEcsArn + "service/" + cluster + "/" + name);
    return nlohmann::json{{"serviceArns", arns}}.dump();
}

// The task definition is the service's own name with revision 1, so "prod-web" gets one ending in
// "prod-web:1"; a search test relies on that ending.
inline std::string servicesJson(const std::vector<std::string>& names, long long desired = 2) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& name : names) {
        list.push_back({{"serviceName", name},
                        {"serviceArn", kEcsArn + "service/" + name},
                        {"status", "ACTIVE"},
                        {"desiredCount", desired},
                        {"taskDefinition", kEcsArn + "task-definition/" + name + ":1"}});
    }
    return nlohmann::json{{"services", list}}.dump();
}

inline std::string taskArnsJson(const std::vector<std::string>& ids) {
    nlohmann::json arns = nlohmann::json::array();
    for (const std::string& id : ids) arns.push_back(kEcsArn + "task/prod/" + id);
    return nlohmann::json{{"taskArns", arns}}.dump();
}

inline std::string tasksJson(const std::vector<std::string>& ids) {
    nlohmann::json list = nlohmann::json::array();
    for (const std::string& id : ids) {
        // The group is the one place where "web" occurs in a task; the task search test depends on
        // it.
        list.push_back({{"taskArn", kEcsArn + "task/prod/" + id}, {"lastStatus", "RUNNING"}, {"group", "service:web"}});
    }
    return nlohmann::json{{"tasks", list}}.dump();
}

inline std::string familiesJson(const std::vector<std::string>& families) {
    return nlohmann::json{{"families", families}}.dump();
}

inline std::string taskDefinitionJson(const std::string& family, int revision) {
    return nlohmann::json{{"taskDefinition",
                           {{"family", family},
                            {"revision", revision},
                            {"status", "ACTIVE"},
                            {"taskDefinitionArn", kEcsArn + "task-definition/" + family + ":" + std::to_string(revision)}}}}
        .dump();
}

// The view models show the message part to the user, while the code in __type decides whether the
// failure counts as a refusal.
inline std::string ecsError(const std::string& code, const std::string& message) {
    return nlohmann::json{{"__type", code}, {"message", message}}.dump();
}

inline std::string ecsOk() { return "{}"; }

}  // namespace pelko::test
