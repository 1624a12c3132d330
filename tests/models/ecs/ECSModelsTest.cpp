// The ECS records built from answer records: the "-" of missing texts, the enumeration texts and
// their fallbacks, the status tables with their labels and colours, port mappings and short names.

#include "Pelko/models/ecs/ECSCluster.h"
#include "Pelko/models/ecs/ECSMapping.h"
#include "Pelko/models/ecs/ECSServiceResource.h"
#include "Pelko/models/ecs/ECSTask.h"
#include "Pelko/models/ecs/ECSTaskDefinition.h"

#include "support/JsonAnswer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace pelko {
namespace {

using nlohmann::json;
using test::jsonAnswer;

// The four helpers share one path: the JSON record is wrapped as an answer, and its root goes to
// the model's own factory, so a test feeds records and not ready-made fields. The wrapped answer
// is a temporary that ends with the return statement. The model that comes back therefore has to
// stand on its own and must not refer into the JSON.
ECSCluster cluster(const json& record) { return ECSCluster::fromCluster(jsonAnswer(record).root()); }
ECSServiceResource service(const json& record) { return ECSServiceResource::fromService(jsonAnswer(record).root()); }
ECSTask task(const json& record) { return ECSTask::fromTask(jsonAnswer(record).root()); }
ECSTaskDefinition definition(const json& record) {
    return ECSTaskDefinition::fromTaskDefinition(jsonAnswer(record).root());
}

TEST(ECSClusterModel, StatusesMatchInAnyCaseAndEverythingElseIsOther) {
    // The status is a json value and not a text, so that a null can mark the row where the record
    // has no status.
    struct Case {
        json status;
        ECSClusterStatus expected;
        const char* label;
        NamedColor color;
    };
    // The first five rows mix upper, lower and mixed case to show that the record's status is
    // folded before the lookup. "UPDATING" is a text the table does not have, and the null row
    // stands for a missing one. Both end as other, with the label "Unknown" and the same gray as
    // INACTIVE, so the label is what tells the two apart on screen.
    const std::vector<Case> cases = {
        {"ACTIVE", ECSClusterStatus::active, "Active", NamedColor::green},
        {"provisioning", ECSClusterStatus::provisioning, "Provisioning", NamedColor::orange},
        {"Deprovisioning", ECSClusterStatus::deprovisioning, "Deprovisioning", NamedColor::orange},
        {"FAILED", ECSClusterStatus::failed, "Failed", NamedColor::red},
        {"INACTIVE", ECSClusterStatus::inactive, "Inactive", NamedColor::gray},
        {"UPDATING", ECSClusterStatus::other, "Unknown", NamedColor::gray},
        {nullptr, ECSClusterStatus::other, "Unknown", NamedColor::gray},
    };
    for (const Case& c : cases) {
        json record = json::object();
        // The null row adds no "status" key at all. The case tested is an absent member, not a
        // member holding a JSON null.
        if (!c.status.is_null()) record["status"] = c.status;
        const ECSCluster result = cluster(record);
        EXPECT_EQ(result.status, c.expected) << c.status;
        EXPECT_EQ(stateRowOf(result.status).label, c.label) << c.status;
        EXPECT_EQ(stateRowOf(result.status).color, c.color) << c.status;
    }
    // Built from a raw text, only the exact API text counts.
    EXPECT_EQ(ecsClusterStatusFromRaw("ACTIVE"), ECSClusterStatus::active);
    // The raw lookup neither folds case nor falls back: "active" gives an empty optional where a
    // cluster record with the same text would get ECSClusterStatus::active. Folding and the
    // fallback to other thus belong to the way from the record, and a caller of the raw lookup has
    // to handle the empty result itself.
    EXPECT_EQ(ecsClusterStatusFromRaw("active"), std::nullopt);
}

TEST(ECSClusterModel, AnEmptyRecordHasDashesAndDisabledInsights) {
    const ECSCluster result = cluster(json::object());
    EXPECT_EQ(result.clusterName, "-");
    EXPECT_EQ(result.clusterArn, "-");
    EXPECT_EQ(result.activeServicesCount, 0);
    EXPECT_TRUE(result.capacityProviders.empty());
    // Missing insights read "disabled" and not "-", because no setting means the feature is off,
    // while a missing name is simply unknown.
    EXPECT_EQ(result.containerInsights, "disabled");
}

TEST(ECSClusterModel, TheFirstContainerInsightsSettingDecides) {
    struct Case {
        json settings;
        const char* expected;
    };
    // The first entry whose name is exactly "containerInsights" decides, even when it has no
    // value: in the first row it yields "disabled" although a later entry says "enabled". An entry
    // without a name is passed over, so the third row reaches its second entry and reads
    // "enabled". The capital C of the fourth row is no match, which leaves the default.
    const std::vector<Case> cases = {
        {json::array({{{"name", "containerInsights"}}, {{"name", "containerInsights"}, {"value", "enabled"}}}), "disabled"},
        {json::array({{{"name", "containerInsights"}, {"value", "enhanced"}}}), "enhanced"},
        {json::array({{{"value", "enabled"}}, {{"name", "containerInsights"}, {"value", "enabled"}}}), "enabled"},
        {json::array({{{"name", "ContainerInsights"}, {"value", "enabled"}}}), "disabled"},
        {json::array(), "disabled"},
    };
    for (const Case& c : cases) EXPECT_EQ(cluster({{"settings", c.settings}}).containerInsights, c.expected) << c.settings;
}

TEST(ECSServiceModel, EnumerationsOutsideTheirSetsReadDash) {
    // One value from each of the three sets, with the controller's type nested one object deeper
    // than the other two.
    const ECSServiceResource known = service({{"launchType", "EXTERNAL"},
                                              {"schedulingStrategy", "DAEMON"},
                                              {"deploymentController", {{"type", "CODE_DEPLOY"}}}});
    EXPECT_EQ(known.launchType, "EXTERNAL");
    EXPECT_EQ(known.schedulingStrategy, "DAEMON");
    EXPECT_EQ(known.deploymentController, "CODE_DEPLOY");

    // Each value misses its set by a different kind of difference: lower case, a trailing blank,
    // and a word outside the set. The texts are compared as they stand, without the case folding
    // that cluster statuses get, and a miss reads "-" instead of passing the text through.
    const ECSServiceResource unknown = service({{"launchType", "fargate"},
                                                {"schedulingStrategy", "REPLICA "},
                                                {"deploymentController", {{"type", "BLUE_GREEN"}}}});
    EXPECT_EQ(unknown.launchType, "-");
    EXPECT_EQ(unknown.schedulingStrategy, "-");
    EXPECT_EQ(unknown.deploymentController, "-");

    const ECSServiceResource none = service(json::object());
    EXPECT_EQ(none.launchType, "-");
    // The whole deploymentController object is absent here, not just its type, and the nested read
    // still ends in "-".
    EXPECT_EQ(none.deploymentController, "-");
    EXPECT_EQ(none.status, "-");
    EXPECT_EQ(none.createdAt, std::nullopt);
}

TEST(ECSStatusColours, ServiceTaskAndTaskDefinitionStatusesCompareInUpperCase) {
    // One status text is checked against three colour tables at once, so a row also shows where
    // the tables differ.
    struct Case {
        const char* status;
        NamedColor service;
        NamedColor task;
        NamedColor definition;
    };
    // The same word can mean different things per table: "draining" is orange for a service and
    // gray for the other two, and "ACTIVE" is gray for a task. Gray is the fallback for texts a
    // table does not know, among them the "-" of a missing status. The lower-case and mixed-case
    // rows fail if the comparison stops folding case.
    const std::vector<Case> cases = {
        {"ACTIVE", NamedColor::green, NamedColor::gray, NamedColor::green},
        {"draining", NamedColor::orange, NamedColor::gray, NamedColor::gray},
        {"INACTIVE", NamedColor::gray, NamedColor::gray, NamedColor::gray},
        {"running", NamedColor::gray, NamedColor::green, NamedColor::gray},
        {"PENDING", NamedColor::gray, NamedColor::orange, NamedColor::gray},
        {"Activating", NamedColor::gray, NamedColor::orange, NamedColor::gray},
        {"PROVISIONING", NamedColor::gray, NamedColor::orange, NamedColor::gray},
        {"STOPPED", NamedColor::gray, NamedColor::red, NamedColor::gray},
        {"DEACTIVATING", NamedColor::gray, NamedColor::red, NamedColor::gray},
        {"stopping", NamedColor::gray, NamedColor::red, NamedColor::gray},
        {"deprovisioning", NamedColor::gray, NamedColor::red, NamedColor::gray},
        {"DELETE_IN_PROGRESS", NamedColor::gray, NamedColor::gray, NamedColor::orange},
        {"-", NamedColor::gray, NamedColor::gray, NamedColor::gray},
    };
    for (const Case& c : cases) {
        // The records are default-built and get their status directly, which keeps the factories
        // out of this test. The colour is worked out from the stored text.
        ECSServiceResource s;
        s.status = c.status;
        ECSTask t;
        t.lastStatus = c.status;
        EXPECT_EQ(s.statusColor(), c.service) << c.status;
        EXPECT_EQ(t.statusColor(), c.task) << c.status;
        EXPECT_EQ(ecsTaskDefinitionStatusColor(c.status), c.definition) << c.status;
    }
}

TEST(ECSShortNames, TheLastNonEmptySlashPieceOrTheWholeText) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Trailing slashes leave empty pieces that are skipped: "task/prod/0a1b//" gives "0a1b". A
    // colon does not split, so "task-definition/api:7" keeps its revision. "///" has no non-empty
    // piece and comes back whole, just as a text without a slash does.
    const std::vector<Case> cases = {
        {"arn:aws:ecs:eu-west-1:1:task/prod/0a1b2c3d", "0a1b2c3d"},
        {"arn:aws:ecs:eu-west-1:1:task-definition/api:7", "api:7"},
        {"arn:aws:ecs:eu-west-1:1:task/prod/0a1b//", "0a1b"},
        {"web:7", "web:7"},
        {"-", "-"},
        {"///", "///"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ecs::shortName(c.text), c.expected) << c.text;
        // The accessors of tasks and services have to follow the same rule as ecs::shortName, so
        // they run over the same rows.
        ECSTask t;
        t.taskArn = c.text;
        t.taskDefinitionArn = c.text;
        EXPECT_EQ(t.taskId(), c.expected) << c.text;
        EXPECT_EQ(t.taskDefinitionName(), c.expected) << c.text;
        ECSServiceResource s;
        s.taskDefinition = c.text;
        EXPECT_EQ(s.taskDefinitionName(), c.expected) << c.text;
    }
    // This is the step beneath the short name: it reports that there is no piece, and
    // ecs::shortName turns that into the whole text.
    EXPECT_EQ(ecs::lastPathPiece("///"), std::nullopt);
}

TEST(ECSTaskModel, AMissingReasonIsEmptyWhileOtherTextsAreDashes) {
    const ECSTask bare = task(json::object());
    EXPECT_EQ(bare.stoppedReason, "");
    EXPECT_EQ(bare.group, "-");
    EXPECT_EQ(bare.cpu, "-");
    EXPECT_EQ(bare.launchType, "-");
    EXPECT_TRUE(bare.containers.empty());

    // The second container is an empty object. It must stay in the list as an entry of defaults,
    // so that the containers keep their number and positions.
    const ECSTask full = task({{"launchType", "EC2"},
                               {"containers", json::array({{{"name", "app"}, {"exitCode", 137}}, json::object()})}});
    EXPECT_EQ(full.launchType, "EC2");
    // ASSERT stops the test here on a wrong size. With EXPECT the indexing below would go on and
    // read past the end.
    ASSERT_EQ(full.containers.size(), 2u);
    EXPECT_EQ(full.containers[0].exitCode, 137);
    EXPECT_EQ(full.containers[1].name, "-");
    EXPECT_EQ(full.containers[1].image, "-");
    // The exit code is optional because 0 is a real code, the one for success, and cannot stand
    // for "none yet".
    EXPECT_EQ(full.containers[1].exitCode, std::nullopt) << "a running container has no exit code";
}

TEST(ECSTaskDefinitionModel, PortMappingsAreWrittenByTheirPorts) {
    struct Case {
        json mapping;
        const char* expected;
    };
    // The host port is written in front only when it is neither 0 nor the container port: 443 and
    // 80 give "443:80/tcp", while 0, 80 or no host port give "80/tcp". A missing protocol reads
    // tcp and a missing container port 0, so the empty mapping becomes "0/tcp".
    const std::vector<Case> cases = {
        {{{"containerPort", 80}, {"hostPort", 443}, {"protocol", "tcp"}}, "443:80/tcp"},
        {{{"containerPort", 80}, {"hostPort", 0}}, "80/tcp"},
        {{{"containerPort", 80}, {"hostPort", 80}}, "80/tcp"},
        {json::object(), "0/tcp"},
        {{{"containerPort", 530}, {"hostPort", 53}, {"protocol", "udp"}}, "53:530/udp"},
        {{{"containerPort", 53}, {"protocol", "udp"}}, "53/udp"},
        {{{"containerPort", 9000}, {"protocol", "sctp"}}, "9000/sctp"},
    };
    for (const Case& c : cases) {
        // The mapping goes in through a container definition, whose factory turns it into text.
        // json::array is needed around the single mapping, since bare braces around one json value
        // can be taken as a copy of it instead of a list.
        const auto container =
            ECSTaskDefinition::ContainerDef::fromContainerDefinition(jsonAnswer({{"portMappings", json::array({c.mapping})}}).root());
        ASSERT_EQ(container.portMappings.size(), 1u);
        EXPECT_EQ(container.portMappings[0], c.expected) << c.mapping;
    }
}

TEST(ECSTaskDefinitionModel, KeepsKnownValuesAndDropsTheRest) {
    // The values are mixed on purpose: "AWSVPC" differs from a known mode just by its case, and
    // "MANAGED_INSTANCES" is outside the compatibility set.
    const ECSTaskDefinition d = definition({{"family", "api"},
                                            {"revision", 7},
                                            {"status", "DELETE_IN_PROGRESS"},
                                            {"networkMode", "AWSVPC"},
                                            {"requiresCompatibilities", {"EC2", "FARGATE", "MANAGED_INSTANCES"}},
                                            {"containerDefinitions", json::array({{{"name", "app"}}})}});
    EXPECT_EQ(d.id(), "api:7");
    EXPECT_EQ(d.status, "DELETE_IN_PROGRESS");
    EXPECT_EQ(d.networkMode, "-");
    // A list drops its unknown entries, where a single field such as networkMode reads "-". The
    // known entries keep their order.
    EXPECT_EQ(d.requiresCompatibilities, (std::vector<std::string>{"EC2", "FARGATE"}));
    ASSERT_EQ(d.containerDefinitions.size(), 1u);
    EXPECT_FALSE(d.containerDefinitions[0].essential) << "essential only when the API says true";
    EXPECT_EQ(d.containerDefinitions[0].cpu, 0);
    // A missing memory stays empty while a missing cpu reads 0, so code using them has to treat
    // the two differently.
    EXPECT_EQ(d.containerDefinitions[0].memory, std::nullopt);

    const ECSTaskDefinition bare = definition(json::object());
    // The id joins family and revision with a colon, and here both are defaults: "-" and 0.
    EXPECT_EQ(bare.id(), "-:0");
    EXPECT_EQ(bare.status, "-");
    EXPECT_EQ(bare.executionRoleArn, "-");
    // The unknown status next to it does not disturb the network mode, as the fields fall back one
    // by one.
    EXPECT_EQ(definition({{"networkMode", "bridge"}, {"status", "active"}}).networkMode, "bridge");
    // The factory compares the status as sent, although the colour lookup folds case: "active"
    // never reaches the record and is replaced by "-".
    EXPECT_EQ(definition({{"status", "active"}}).status, "-");
}

}  // namespace
}  // namespace pelko
