/*
 * Builds the IAM requests behind the lists, creates, single changes and cascading deletes. Lists
 * share one paging rule, kPaging, and ask for full pages through paged. The creates hand callQuery
 * options that carry a read-back, which looks at what IAM holds after an attempt whose answer was
 * lost. The cascading deletes first list what hangs on the entity, then take it away step by step
 * through a Cascade and delete the entity itself last; the Cascade remembers what is gone, so that
 * a failure halfway can be told as an IAMDeleteError.
 */
#include "Pelko/services/IAMService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/models/iam/IAMMapping.h"
#include "Pelko/services/PagedList.h"
#include "Pelko/services/ReadBack.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

namespace pelko {

namespace {

using aws::QueryParams;
using aws::XmlNode;

// Every IAM list pages by Marker, and says with IsTruncated whether another page follows.
constexpr TokenMembers kPaging{"Marker", "Marker", "IsTruncated"};

// A list's request with the largest page IAM allows: every list is read to its end.
QueryParams paged(QueryParams request) {
    // Works on its own copy, so a request that callers use again, such as `user` in deleteUser,
    // does not pick up MaxItems. The request must not hold a MaxItems already; creatingGroup,
    // which sets its own, does not come through here.
    request.add("MaxItems", "1000");
    return request;
}

// Writes the members in the order given. Optional ones are left to the callers, which add them to
// the result, as createRole does with Description.
QueryParams params(std::initializer_list<std::pair<std::string, std::string>> members) {
    QueryParams out;
    aws::QueryWriter writer(out, aws::Protocol::query);
    for (const auto& [name, value] : members) writer.add(name, value);
    return out;
}

// `map` turns one record into a T; callers pass the model's static from. `request` comes without
// MaxItems and Marker, which belong to the paging.
template <typename T, typename Map>
std::vector<T> collect(aws::AwsClient& client, std::string_view action, const QueryParams& request,
                       std::string_view listName, Map&& map) {
    return collectQueryList<T>(client, action, paged(request), listName, std::forward<Map>(map), kPaging);
}

// Serves users, roles and groups alike: the three actions differ in the parameter that names the
// entity, while their answers share the list name AttachedPolicies.
std::vector<IAMAttachedPolicy> attachedPolicies(aws::AwsClient& client, std::string_view action,
                                                const char* nameMember, const std::string& name) {
    return collect<IAMAttachedPolicy>(client, action, params({{nameMember, name}}), "AttachedPolicies",
                                      &IAMAttachedPolicy::from);
}

// `scope` is IAM's own filter: "Local" gives the policies made in the account, "All" adds those
// managed by AWS. OnlyAttached=false keeps policies that are attached to nothing in the list.
std::vector<IAMPolicy> policies(aws::AwsClient& client, const char* scope) {
    return collect<IAMPolicy>(client, "ListPolicies", params({{"Scope", scope}, {"OnlyAttached", "false"}}), "Policies",
                              &IAMPolicy::from);
}

// Takes the client as an argument so that the read-back in creatingAccessKey, which is given a
// client to work with, can share it with listAccessKeys.
std::vector<IAMAccessKey> accessKeys(aws::AwsClient& client, const std::string& userName) {
    return collect<IAMAccessKey>(client, "ListAccessKeys", params({{"UserName", userName}}), "AccessKeyMetadata",
                                 &IAMAccessKey::from);
}

// The document of a policy's version, as JSON text (IAM gives it URL-encoded).
std::string policyDocument(aws::AwsClient& client, const std::string& policyArn, const std::string& versionId) {
    const aws::XmlDocument answer =
        client.callQuery("GetPolicyVersion", params({{"PolicyArn", policyArn}, {"VersionId", versionId}}));
    const XmlNode version = client.queryOutput(answer, "GetPolicyVersion").child("PolicyVersion");
    // A text such as "%7B%22Version%22" becomes {"Version" here. An answer without a Document
    // gives an empty string, not an error.
    return iam::percentDecoded(aws::textOr(version, "Document", ""));
}

// Adds to `names` rather than returning a list, so one vector can gather the names over several
// pages. An entry without `nameMember` is skipped.
void appendNames(const XmlNode& output, std::string_view listName, std::string_view nameMember,
                 std::vector<std::string>& names) {
    for (const XmlNode& entry : aws::members(output, listName)) {
        if (auto name = aws::optionalText(entry, nameMember)) names.push_back(std::move(*name));
    }
}

// The texts of `listName`'s members' `member` over every page of `action` (the ids of a user's SSH
// keys, the names of its inline policies), gathered before anything is removed.
std::vector<std::string> collectTexts(aws::AwsClient& client, std::string_view action, const QueryParams& request,
                                      std::string_view listName, std::string_view member = {}) {
    std::vector<std::string> texts;
    forEachQueryRecord(
        client, action, paged(request), listName,
        [&](const XmlNode& record) {
            // PolicyNames holds bare names, so with no `member` the record's own text is taken.
            // Lists of structures, such as Certificates, name the member to pick, and a record
            // that lacks it is skipped.
            if (member.empty()) texts.push_back(record.text());
            else if (auto text = aws::optionalText(record, member)) texts.push_back(std::move(*text));
        },
        kPaging);
    return texts;
}

// A virtual MFA device's serial number is its ARN, "arn:aws:iam::123456789012:mfa/name"; hardware
// tokens have a plain serial and security keys a "u2f" ARN. Only virtual devices can be deleted.
bool isVirtualMFADevice(const std::string& serialNumber) {
    // Both tests count: a plain serial fails the first, and a security key's
    // "arn:aws:iam::1:u2f/key" passes the first but fails the second.
    return serialNumber.starts_with("arn:") && serialNumber.find(":mfa/") != std::string::npos;
}

// The steps of one cascading delete, and what they removed so far. A step that fails ends the
// cascade: with its own error while nothing was removed, else with an IAMDeleteError that names the
// step and what went before it.
class Cascade {
public:
    // `resource` goes into the message as it stands, so callers pass the kind and the quoted name
    // together, such as user "build".
    explicit Cascade(std::string resource) : resource_(std::move(resource)) {}

    // Runs the request of one removal (`step` says it for the user: "deleting access key AKIA2")
    // and records `name` under `kind`.
    template <typename Request>
    void remove(const std::string& kind, const std::string& name, const std::string& step, Request&& request) {
        // run throws when the request fails, so record is reached after a success alone. Recording
        // first would report something as removed that is still there.
        run(step, std::forward<Request>(request));
        record(kind, name);
    }

    // Runs a step without recording it. It suits the final delete of the entity, after which there
    // is nothing left to report, and steps that decide for themselves whether to call record, like
    // the console password's.
    template <typename Request>
    void run(const std::string& step, Request&& request) {
        try {
            request();
        } catch (...) {
            // fail does not return. The exception is captured whole, with its type, so it can be
            // rethrown as it was or kept as the cause.
            fail(step, std::current_exception());
        }
    }

    // Kinds keep the order of their first removal, and names their order within the kind. Two
    // access keys, AKIA1 and AKIA2, make one entry "access keys" with two names; a group
    // membership recorded before them stays ahead of that entry.
    void record(const std::string& kind, const std::string& name) {
        for (IAMDeleteError::Removed& removed : removed_) {
            if (removed.kind == kind) {
                removed.names.push_back(name);
                return;
            }
        }
        removed_.push_back({kind, {name}});
    }

private:
    // While nothing has been removed, the original exception goes on, so callers can still catch
    // it by its own type. From the first record on they get an IAMDeleteError that holds it as the
    // cause, along with a copy of the removals so far.
    [[noreturn]] void fail(const std::string& step, std::exception_ptr cause) {
        if (removed_.empty()) std::rethrow_exception(cause);
        throw IAMDeleteError(resource_, step, std::move(cause), removed_);
    }

    std::string resource_;
    // Whether this is empty decides which error fail throws, so a step that changes something has
    // to be recorded, or follow one that was.
    std::vector<IAMDeleteError::Removed> removed_;
};

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The name at the end of a policy's ARN ("arn:aws:iam::1:policy/team/Deploy" is "Deploy").
std::string policyNameOf(const std::string& policyArn) {
    // The last slash counts, since a path may hold several. Text without a slash comes back whole.
    const size_t slash = policyArn.rfind('/');
    return slash == std::string::npos ? policyArn : policyArn.substr(slash + 1);
}

// At most this many names of each kind go into the message, each at most this long (in bytes,
// cut at a character boundary).
constexpr size_t kNamesShown = 3;
constexpr size_t kNameLength = 80;

std::string shortened(const std::string& text) {
    if (text.size() <= kNameLength) return text;
    // `end` points at the first byte to be dropped, which exists because the text is longer than
    // the limit. If that byte continues a UTF-8 character (bits 10xxxxxx), cutting there would
    // split the character, so the cut moves back to its first byte: for a two-byte character at
    // bytes 79 and 80, end goes from 80 to 79 and the whole character is left out.
    size_t end = kNameLength;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    // The ellipsis comes on top of the limit, so the result can be slightly longer than
    // kNameLength bytes.
    return text.substr(0, end) + "\u2026";
}

// Rethrows the cause to learn its type, so `cause` must not be null. The handler for service
// errors stands first to prefer the message AWS sent, or its code when the message is empty, over
// what(). The last handler covers exceptions that do not derive from std::exception.
std::string causeText(const std::exception_ptr& cause) {
    try {
        std::rethrow_exception(cause);
    } catch (const aws::AwsServiceError& e) {
        return e.message().empty() ? e.code() : e.message();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// A finished text reads: Could not delete user "build": deleting access key AKIA2 failed: Access
// denied. Already removed: group memberships dev, ops; access keys AKIA1. It is meant for errors
// thrown after at least one removal; with `removed` empty the last sentence would name nothing.
std::string deleteErrorText(const std::string& resource, const std::string& step, const std::exception_ptr& cause,
                            const std::vector<IAMDeleteError::Removed>& removed) {
    std::string text = "Could not delete " + resource + ": " + step + " failed: " + causeText(cause);
    // A cause that brings its own full stop is not given a second one.
    if (!text.ends_with('.')) text += '.';
    text += " Already removed: ";
    for (size_t i = 0; i < removed.size(); ++i) {
        if (i > 0) text += "; ";
        text += removed[i].kind;
        // A kind of which there is only one (the console password) has no name to show.
        std::vector<std::string> names;
        // Empty names are dropped before counting, so they take none of the places shown and do
        // not swell the "more" figure.
        for (const std::string& name : removed[i].names) {
            if (!name.empty()) names.push_back(name);
        }
        // Five names a to e come out as " a, b, c and 2 more"; exactly three are shown without the
        // "and".
        for (size_t n = 0; n < names.size() && n < kNamesShown; ++n) text += (n == 0 ? " " : ", ") + shortened(names[n]);
        if (names.size() > kNamesShown) text += " and " + std::to_string(names.size() - kNamesShown) + " more";
    }
    return text + ".";
}

// ---- Read-backs of the creates by name, after an attempt whose answer was lost

// The entity `action` reads under `member` ("User" of GetUser), or none when IAM has no such entity.
std::optional<aws::XmlDocument> readEntity(aws::AwsClient& client, std::string_view action, const QueryParams& request) {
    // NoSuchEntity alone counts as an answer to "is it there?". A refused or failed read says
    // nothing about that, so it goes on as an exception instead of passing for absence.
    try {
        return client.callQuery(action, request);
    } catch (const aws::AwsServiceError& e) {
        if (e.code() == "NoSuchEntity") return std::nullopt;
        throw;
    }
}

// The lambda copies the name, so the options do not depend on this function's argument staying
// alive. The read returns the creation date as well, because a user of that name may have existed
// before this create was sent.
aws::CallOptions creatingUser(const std::string& userName) {
    return creatingByName(aws::kNotIdempotentCall, "user", userName,
                          [userName](aws::AwsClient& client) -> std::optional<FoundByName> {
                              const auto answer = readEntity(client, "GetUser", params({{"UserName", userName}}));
                              if (!answer) return std::nullopt;
                              return FoundByName{IAMUser::from(client.queryOutput(*answer, "GetUser").child("User")).createdDate};
                          });
}

aws::CallOptions creatingGroup(const std::string& groupName) {
    return creatingByName(
        aws::kNotIdempotentCall, "group", groupName, [groupName](aws::AwsClient& client) -> std::optional<FoundByName> {
            // GetGroup answers with the group and a page of its members. The Group element is what
            // counts here, so the page is cut to one member.
            const auto answer = readEntity(client, "GetGroup", params({{"GroupName", groupName}, {"MaxItems", "1"}}));
            if (!answer) return std::nullopt;
            return FoundByName{IAMGroup::from(client.queryOutput(*answer, "GetGroup").child("Group")).createdDate};
        });
}

// Two policy documents alike: as JSON values when both parse (IAM may change the spacing), else
// as the texts.
bool sameDocument(const std::string& a, const std::string& b) {
    // The last argument turns exceptions off: text that is not JSON gives a discarded value.
    // Compared as values, {"a":1,"b":2} equals { "b": 2, "a": 1 }, since the order of an object's
    // members does not matter. The order within arrays does, so ["x","y"] and ["y","x"] count as
    // different.
    const nlohmann::json left = nlohmann::json::parse(a, nullptr, false);
    const nlohmann::json right = nlohmann::json::parse(b, nullptr, false);
    if (left.is_discarded() || right.is_discarded()) return a == b;
    return left == right;
}

// The name does not settle whether a role found is the one asked for, so the read-back compares
// the trust policy and the description too. The lambda holds copies of both for that.
aws::CallOptions creatingRole(const std::string& roleName, const std::string& trustPolicy,
                              const std::optional<std::string>& description) {
    return creatingByName(
        aws::kNotIdempotentCall, "role", roleName,
        [roleName, trustPolicy, description](aws::AwsClient& client) -> std::optional<FoundByName> {
            const auto answer = readEntity(client, "GetRole", params({{"RoleName", roleName}}));
            if (!answer) return std::nullopt;
            const IAMRole role = IAMRole::from(client.queryOutput(*answer, "GetRole").child("Role"));
            // GetRole's answer already holds both parts, so the comparison is made at once and
            // costs no further request. A create without a description matches a role whose
            // description is empty.
            const bool asSent = sameDocument(role.assumeRolePolicyDocument, trustPolicy) &&
                                role.description == description.value_or(std::string());
            // The result is captured by value, since `role` is gone by the time the closure may be
            // called.
            return FoundByName{role.createdDate, [asSent] { return asSent; }, "with another trust policy or description"};
        });
}

// A policy of the name the read found is this action's only with the document sent as its default
// version: a policy of that name made by someone else may allow far more. The document is read only
// when it decides.
FoundByName policyFound(aws::AwsClient& client, const IAMPolicy& policy, const std::string& document) {
    // The closure copies the policy and the document, because callers pass locals that end before
    // it may run. The client is held by reference, so the closure must not outlive it.
    return FoundByName{policy.createdDate,
                       [&client, policy, document] {
                           return sameDocument(policyDocument(client, policy.arn, policy.defaultVersionId), document);
                       },
                       "with another document"};
}

// The ARN of the account's policy `name` under `path` ("/" when the create names none).
std::string policyArnOf(const IAMAccount& account, const std::string& path, const std::string& name) {
    // `path` has to start and end with a slash, as none is added: partition "aws", id
    // "123456789012", path "/" and name "Deploy" give "arn:aws:iam::123456789012:policy/Deploy".
    return "arn:" + account.partition + ":iam::" + account.id + ":policy" + path + name;
}

// GetPolicy needs the ARN, which holds the account id: with the account known the policy is read by
// it, under the path the create gives it. Policy names are unique in an account whatever their paths,
// and IAM refuses a create whose name another path holds (EntityAlreadyExists), so the read need
// not look elsewhere. Without the account, the account's own policies are looked through.
aws::CallOptions creatingPolicy(const std::string& policyName, const std::string& document,
                                const std::optional<IAMAccount>& account) {
    // Both ways end in policyFound and differ in how they get there: one GetPolicy when the
    // account is known, else a walk through the pages of ListPolicies.
    if (account) {
        return creatingByName(
            aws::kNotIdempotentCall, "policy", policyName,
            [arn = policyArnOf(*account, "/", policyName), document](aws::AwsClient& client) -> std::optional<FoundByName> {
                const auto answer = readEntity(client, "GetPolicy", params({{"PolicyArn", arn}}));
                if (!answer) return std::nullopt;
                IAMPolicy policy = IAMPolicy::from(client.queryOutput(*answer, "GetPolicy").child("Policy"));
                // policyFound reads the document by this ARN, so when the answer leaves it out,
                // the one just asked for takes its place.
                if (policy.arn.empty()) policy.arn = arn;
                return policyFound(client, policy, document);
            });
    }
    return creatingByName(aws::kNotIdempotentCall, "policy", policyName,
                          [policyName, document](aws::AwsClient& client) -> std::optional<FoundByName> {
                              // The scope "Local" is enough, because a policy made by CreatePolicy
                              // belongs to the account and not to AWS.
                              for (const IAMPolicy& policy : policies(client, "Local")) {
                                  if (policy.policyName == policyName) return policyFound(client, policy, document);
                              }
                              return std::nullopt;
                          });
}

// A new access key is of use only with its secret, which only CreateAccessKey's answer holds: a key
// the lost answer made is never done, but the user learns which key it may be, to delete it. Only a
// key that was not among the user's keys listed before the create, and was not surely made before
// the action began (IAM may list a key a moment after it was made), can be this action's; when the
// listing before failed, the clocks alone tell.
aws::CallOptions creatingAccessKey(const std::string& userName) {
    using Keys = std::vector<std::string>;
    // Two functions work together here: the first notes the ids of the user's keys before the
    // create is sent, the second lists the keys again after a lost answer and receives the earlier
    // ids, or nothing when that listing failed.
    return readingBefore<Keys>(
        aws::kNotIdempotentCall,
        [userName](aws::AwsClient& client) {
            Keys ids;
            for (const IAMAccessKey& key : accessKeys(client, userName)) ids.push_back(key.accessKeyId);
            return ids;
        },
        [userName](const aws::ReadBackContext& context, const std::optional<Keys>& keysBefore) {
            std::vector<std::string> fresh;
            for (const IAMAccessKey& key : accessKeys(context.client, userName)) {
                // With K1 listed before and K1 and K2 listed now, K2 alone is fresh. Without the
                // earlier list this is false for each key, and the creation date has to rule out
                // K1.
                const bool listedBefore =
                    keysBefore && std::find(keysBefore->begin(), keysBefore->end(), key.accessKeyId) != keysBefore->end();
                if (!listedBefore && !thereBefore(context, key.createdDate)) fresh.push_back(key.accessKeyId);
            }
            const std::string user = " of '" + userName + "'";
            // Finding no new key proves nothing, as IAM may show a key only a moment after it was
            // made. The outcome therefore stays undecided instead of being given as "not done".
            if (fresh.empty()) return aws::ReadBackFinding::undecidedBy(findsNoneYet("new access key" + user));
            // The wording follows the evidence: with an earlier list the key is known to be new
            // since that listing, otherwise only its date speaks for it.
            const std::string since = keysBefore ? " since this action listed the keys" : " since this action began";
            if (fresh.size() == 1) {
                return aws::ReadBackFinding::notDone("The access key " + fresh.front() + user + " is new" + since +
                                                     ", but its secret was lost with the answer and cannot be read "
                                                     "again: unless someone else made it, delete that key and create "
                                                     "another.");
            }
            std::string keys;
            for (size_t i = 0; i < fresh.size(); ++i) {
                // Joins the ids as in a sentence: two give "K1 and K2", three give "K1, K2 and
                // K3".
                keys += (i == 0 ? "" : i + 1 == fresh.size() ? " and " : ", ") + fresh[i];
            }
            return aws::ReadBackFinding::notDone("The access keys " + keys + user + " are new" + since +
                                                 ": if one of them is this action's, its secret was lost with the "
                                                 "answer and cannot be read again.");
        });
}

}  // namespace

// The base class is built before the members, so deleteErrorText reads the arguments while they
// still hold their values; the moves into the members come afterwards.
IAMDeleteError::IAMDeleteError(std::string resource, std::string failedStep, std::exception_ptr cause,
                               std::vector<Removed> removed)
    : std::runtime_error(deleteErrorText(resource, failedStep, cause, removed)),
      resource_(std::move(resource)),
      failedStep_(std::move(failedStep)),
      cause_(std::move(cause)),
      removed_(std::move(removed)) {}

IAMService::IAMService() : GlobalService(aws::services::iam()) {}

// ---- Lists and details

std::vector<IAMUser> IAMService::listUsers() const {
    auto handle = client();
    return collect<IAMUser>(*handle, "ListUsers", {}, "Users", &IAMUser::from);
}

std::vector<IAMRole> IAMService::listRoles() const {
    auto handle = client();
    return collect<IAMRole>(*handle, "ListRoles", {}, "Roles", &IAMRole::from);
}

std::vector<std::string> IAMService::listGroupsForUser(const std::string& userName) const {
    auto handle = client();
    std::vector<std::string> names;
    // Names are all that is wanted, so the pages are read directly and no group models are built.
    forEachQueryPage(
        *handle, "ListGroupsForUser", paged(params({{"UserName", userName}})),
        [&](const XmlNode& output) { appendNames(output, "Groups", "GroupName", names); }, kPaging);
    return names;
}

// Gives managed policies that are attached to the user. Inline policies are not among them;
// deleteUser lists those separately with ListUserPolicies.
std::vector<IAMAttachedPolicy> IAMService::listAttachedUserPolicies(const std::string& userName) const {
    auto handle = client();
    return attachedPolicies(*handle, "ListAttachedUserPolicies", "UserName", userName);
}

std::vector<IAMAttachedPolicy> IAMService::listAttachedRolePolicies(const std::string& roleName) const {
    auto handle = client();
    return attachedPolicies(*handle, "ListAttachedRolePolicies", "RoleName", roleName);
}

std::vector<IAMAttachedPolicy> IAMService::listAttachedGroupPolicies(const std::string& groupName) const {
    auto handle = client();
    return attachedPolicies(*handle, "ListAttachedGroupPolicies", "GroupName", groupName);
}

std::vector<IAMAccessKey> IAMService::listAccessKeys(const std::string& userName) const {
    auto handle = client();
    return accessKeys(*handle, userName);
}

std::vector<IAMMFADevice> IAMService::listMFADevices(const std::string& userName) const {
    auto handle = client();
    return collect<IAMMFADevice>(*handle, "ListMFADevices", params({{"UserName", userName}}), "MFADevices",
                                 &IAMMFADevice::from);
}

std::vector<IAMPolicy> IAMService::listPolicies() const {
    auto handle = client();
    return policies(*handle, "Local");
}

std::vector<IAMPolicy> IAMService::listAllPolicies() const {
    auto handle = client();
    return policies(*handle, "All");
}

std::string IAMService::getPolicyDocument(const std::string& policyArn, const std::string& versionId) const {
    auto handle = client();
    return policyDocument(*handle, policyArn, versionId);
}

IAMPolicyEntities IAMService::listEntitiesForPolicy(const std::string& policyArn) const {
    auto handle = client();
    IAMPolicyEntities entities;
    // One answer carries three lists side by side, and a page may hold a part of each. Reading
    // page by page fills all three in one walk, where a record-wise helper follows a single list
    // name.
    forEachQueryPage(
        *handle, "ListEntitiesForPolicy", paged(params({{"PolicyArn", policyArn}})),
        [&](const XmlNode& output) {
            appendNames(output, "PolicyUsers", "UserName", entities.users);
            appendNames(output, "PolicyGroups", "GroupName", entities.groups);
            appendNames(output, "PolicyRoles", "RoleName", entities.roles);
        },
        kPaging);
    return entities;
}

std::vector<IAMGroup> IAMService::listGroups() const {
    auto handle = client();
    return collect<IAMGroup>(*handle, "ListGroups", {}, "Groups", &IAMGroup::from);
}

// IAM has no separate action for listing members: they come as the paged Users list of GetGroup,
// and the group's own details in the answer are ignored. A group without members gives an empty
// vector.
std::vector<IAMUser> IAMService::getGroupMembers(const std::string& groupName) const {
    auto handle = client();
    return collect<IAMUser>(*handle, "GetGroup", params({{"GroupName", groupName}}), "Users", &IAMUser::from);
}

// ---- Creation

IAMNewAccessKey IAMService::createAccessKey(const std::string& userName) const {
    auto handle = client();
    // The answer to this request is the one place the secret appears, which is why the read-back
    // cannot recover a lost one and reports the key it may have made instead.
    const aws::XmlDocument answer = handle->callQuery("CreateAccessKey", params({{"UserName", userName}}),
                                                      creatingAccessKey(userName));
    const XmlNode key = handle->queryOutput(answer, "CreateAccessKey").child("AccessKey");
    // By this point IAM has answered the create, so an error from here on does not mean that no
    // key was made.
    if (!key) throw Error::unexpectedResponse();
    IAMNewAccessKey created = IAMNewAccessKey::from(key);
    // A key whose secret never arrived is of no use to anyone: say so rather than show a blank.
    if (created.secretAccessKey.empty()) throw Error::unexpectedResponse();
    return created;
}

void IAMService::createUser(const std::string& userName) const {
    auto handle = client();
    handle->callQuery("CreateUser", params({{"UserName", userName}}), creatingUser(userName));
}

void IAMService::createGroup(const std::string& groupName) const {
    auto handle = client();
    handle->callQuery("CreateGroup", params({{"GroupName", groupName}}), creatingGroup(groupName));
}

void IAMService::createRole(const std::string& roleName, const std::string& trustPolicyDocument,
                            const std::optional<std::string>& description) const {
    auto handle = client();
    QueryParams request = params({{"RoleName", roleName}, {"AssumeRolePolicyDocument", trustPolicyDocument}});
    // A description that is given but empty is still sent, while an absent one leaves the
    // parameter out. The read-back treats the two alike.
    if (description) request.add("Description", *description);
    handle->callQuery("CreateRole", request, creatingRole(roleName, trustPolicyDocument, description));
}

void IAMService::createPolicy(const std::string& policyName, const std::string& policyDocument,
                              const std::optional<std::string>& description,
                              const std::optional<IAMAccount>& account) const {
    auto handle = client();
    // No Path is sent, so IAM puts the policy under "/". creatingPolicy builds the ARN on that
    // basis; a path added here has to be passed on there too.
    QueryParams request = params({{"PolicyName", policyName}, {"PolicyDocument", policyDocument}});
    // The description plays no part in the read-back, which judges a policy it finds by its
    // document.
    if (description) request.add("Description", *description);
    handle->callQuery("CreatePolicy", request, creatingPolicy(policyName, policyDocument, account));
}

// ---- Cascading deletes

void IAMService::deleteUser(const std::string& userName) const {
    auto handle = client();
    // Serves the listings and deletes that need nothing but the user's name. IAM refuses to delete
    // a user that still has dependents, so they are gathered below first. A listing that throws
    // ends the call before any change, and its error reaches the caller as it is.
    const QueryParams user = params({{"UserName", userName}});

    // Everything there is to remove, before the first removal.
    const std::vector<std::string> groups = listGroupsForUser(userName);
    const std::vector<IAMAttachedPolicy> attached = listAttachedUserPolicies(userName);
    const std::vector<std::string> inlinePolicies = collectTexts(*handle, "ListUserPolicies", user, "PolicyNames");
    const std::vector<IAMAccessKey> keys = listAccessKeys(userName);
    const std::vector<std::string> certificates =
        collectTexts(*handle, "ListSigningCertificates", user, "Certificates", "CertificateId");
    const std::vector<std::string> sshKeys = collectTexts(*handle, "ListSSHPublicKeys", user, "SSHPublicKeys", "SSHPublicKeyId");
    std::vector<std::string> serviceCredentials;
    // Errors answered by AWS are passed over here; other exceptions end the call as in the
    // listings above. When the listing throws, the assignment does not take place, so the list
    // stays empty and its loop below does nothing.
    try {
        serviceCredentials = collectTexts(*handle, "ListServiceSpecificCredentials", user, "ServiceSpecificCredentials",
                                          "ServiceSpecificCredentialId");
    } catch (const aws::AwsServiceError&) {
        // Not every IAM endpoint offers this listing, and a profile may lack the right to it while
        // the user has no such credential (most have none): go on, DeleteUser says whether any
        // remains.
    }
    const std::vector<IAMMFADevice> devices = listMFADevices(userName);

    // From here on a failure goes through the cascade. For a user in group dev with a password and
    // one key, the requests are RemoveUserFromGroup, DeleteLoginProfile, DeleteAccessKey and
    // DeleteUser; if the third fails, the error lists the membership and the password as removed.
    Cascade cascade("user " + quoted(userName));
    // What can be put back first: memberships and attachments.
    for (const std::string& group : groups) {
        // The lambda captures by reference, which holds because remove calls it before returning
        // and does not keep it.
        cascade.remove("group memberships", group, "removing it from group " + quoted(group), [&] {
            handle->callQuery("RemoveUserFromGroup", params({{"GroupName", group}, {"UserName", userName}}), aws::kDeletionCall);
        });
    }
    for (const IAMAttachedPolicy& policy : attached) {
        // The name is what the user reads, while the request goes by the ARN: an AWS managed
        // policy and one of the account can bear the same name.
        cascade.remove("attached policies", policy.policyName, "detaching policy " + quoted(policy.policyName), [&] {
            handle->callQuery("DetachUserPolicy", params({{"PolicyArn", policy.policyArn}, {"UserName", userName}}), aws::kDeletionCall);
        });
    }
    // Then the credentials, which are gone for good.
    cascade.run("deleting its console password", [&] {
        // Whether there is a password is learned by trying to delete it. The record is made inside
        // the step, after the request, so a user without a password gets no such entry, and if
        // nothing else was removed either, a later failure still comes out as its own error.
        try {
            handle->callQuery("DeleteLoginProfile", user, aws::kDeletionCall);
            cascade.record("console password", "");
        } catch (const aws::AwsServiceError& e) {
            // NoSuchEntity: the user has no console password, so there is nothing to delete.
            if (e.code() != "NoSuchEntity") throw;
        }
    });
    for (const IAMAccessKey& key : keys) {
        cascade.remove("access keys", key.accessKeyId, "deleting access key " + key.accessKeyId, [&] {
            handle->callQuery("DeleteAccessKey", params({{"AccessKeyId", key.accessKeyId}, {"UserName", userName}}), aws::kDeletionCall);
        });
    }
    for (const std::string& id : certificates) {
        cascade.remove("signing certificates", id, "deleting signing certificate " + id, [&] {
            handle->callQuery("DeleteSigningCertificate", params({{"CertificateId", id}, {"UserName", userName}}), aws::kDeletionCall);
        });
    }
    for (const std::string& id : sshKeys) {
        cascade.remove("SSH public keys", id, "deleting SSH public key " + id, [&] {
            handle->callQuery("DeleteSSHPublicKey", params({{"SSHPublicKeyId", id}, {"UserName", userName}}), aws::kDeletionCall);
        });
    }
    for (const std::string& id : serviceCredentials) {
        cascade.remove("service-specific credentials", id, "deleting service-specific credential " + id, [&] {
            handle->callQuery("DeleteServiceSpecificCredential",
                              params({{"ServiceSpecificCredentialId", id}, {"UserName", userName}}), aws::kDeletionCall);
        });
    }
    for (const IAMMFADevice& device : devices) {
        const std::string& serial = device.serialNumber;
        // Deactivating comes first, as IAM does not delete a virtual device that is still assigned
        // to a user. A failure here throws, so the delete below is not tried on a device still in
        // use.
        cascade.remove("MFA devices", serial, "deactivating MFA device " + serial, [&] {
            handle->callQuery("DeactivateMFADevice", params({{"SerialNumber", serial}, {"UserName", userName}}), aws::kDeletionCall);
        });
        if (isVirtualMFADevice(serial)) {
            // Not recorded, since the device already stands under "MFA devices" from the step
            // above. That entry also makes a failure here an IAMDeleteError.
            cascade.run("deleting virtual MFA device " + serial,
                        [&] { handle->callQuery("DeleteVirtualMFADevice", params({{"SerialNumber", serial}}), aws::kDeletionCall); });
        }
    }
    // The inline policies last: their documents cannot be brought back.
    for (const std::string& policy : inlinePolicies) {
        cascade.remove("inline policies", policy, "deleting inline policy " + quoted(policy), [&] {
            handle->callQuery("DeleteUserPolicy", params({{"PolicyName", policy}, {"UserName", userName}}), aws::kDeletionCall);
        });
    }
    // IAM refuses this while anything still hangs on the user. Whatever was added after the
    // listings therefore shows up here as a failure, when the listed things are already gone.
    cascade.run("deleting the user", [&] { handle->callQuery("DeleteUser", user, aws::kDeletionCall); });
}

void IAMService::deleteRole(const std::string& roleName) const {
    auto handle = client();
    const QueryParams role = params({{"RoleName", roleName}});
    // A role cannot be deleted while an instance profile holds it. The profiles themselves are
    // kept; the role is merely taken out of them.
    const std::vector<std::string> profiles =
        collectTexts(*handle, "ListInstanceProfilesForRole", role, "InstanceProfiles", "InstanceProfileName");
    const std::vector<IAMAttachedPolicy> attached = listAttachedRolePolicies(roleName);
    const std::vector<std::string> inlinePolicies = collectTexts(*handle, "ListRolePolicies", role, "PolicyNames");

    Cascade cascade("role " + quoted(roleName));
    for (const std::string& profile : profiles) {
        cascade.remove("instance profiles", profile, "removing it from instance profile " + quoted(profile), [&] {
            handle->callQuery("RemoveRoleFromInstanceProfile",
                              params({{"InstanceProfileName", profile}, {"RoleName", roleName}}), aws::kDeletionCall);
        });
    }
    // Attachments go before the inline policies below, since they can be made again if a later
    // step fails, while an inline policy's document is lost with it.
    for (const IAMAttachedPolicy& policy : attached) {
        cascade.remove("attached policies", policy.policyName, "detaching policy " + quoted(policy.policyName), [&] {
            handle->callQuery("DetachRolePolicy", params({{"PolicyArn", policy.policyArn}, {"RoleName", roleName}}), aws::kDeletionCall);
        });
    }
    for (const std::string& policy : inlinePolicies) {
        cascade.remove("inline policies", policy, "deleting inline policy " + quoted(policy), [&] {
            handle->callQuery("DeleteRolePolicy", params({{"PolicyName", policy}, {"RoleName", roleName}}), aws::kDeletionCall);
        });
    }
    // For a role that had no dependents this is the first change, so its error reaches the caller
    // unwrapped.
    cascade.run("deleting the role", [&] { handle->callQuery("DeleteRole", role, aws::kDeletionCall); });
}

void IAMService::deletePolicy(const std::string& policyArn) const {
    auto handle = client();
    // Attachments and versions are both listed before the first removal, so a failed listing
    // leaves the policy as it was.
    const IAMPolicyEntities entities = listEntitiesForPolicy(policyArn);
    std::vector<std::string> versions;
    // IAM deletes a policy only when no other version than the default remains, and
    // DeletePolicyVersion refuses the default. Of v1, v2 and v3 with v3 the default, v1 and v2 are
    // gathered and v3 goes with DeletePolicy. A version without the flag counts as not the
    // default.
    forEachQueryRecord(
        *handle, "ListPolicyVersions", paged(params({{"PolicyArn", policyArn}})), "Versions",
        [&](const XmlNode& version) {
            // The default version goes with the policy itself.
            if (aws::optionalBool(version, "IsDefaultVersion").value_or(false)) return;
            if (auto versionId = aws::optionalText(version, "VersionId")) versions.push_back(std::move(*versionId));
        },
        kPaging);

    // The message names the policy by the last part of its ARN; the requests below keep using the
    // full ARN.
    Cascade cascade("policy " + quoted(policyNameOf(policyArn)));
    for (const std::string& user : entities.users) {
        cascade.remove("attachments to users", user, "detaching it from user " + quoted(user), [&] {
            handle->callQuery("DetachUserPolicy", params({{"PolicyArn", policyArn}, {"UserName", user}}), aws::kDeletionCall);
        });
    }
    for (const std::string& role : entities.roles) {
        cascade.remove("attachments to roles", role, "detaching it from role " + quoted(role), [&] {
            handle->callQuery("DetachRolePolicy", params({{"PolicyArn", policyArn}, {"RoleName", role}}), aws::kDeletionCall);
        });
    }
    for (const std::string& group : entities.groups) {
        cascade.remove("attachments to groups", group, "detaching it from group " + quoted(group), [&] {
            handle->callQuery("DetachGroupPolicy", params({{"GroupName", group}, {"PolicyArn", policyArn}}), aws::kDeletionCall);
        });
    }
    // The older versions last: their documents cannot be brought back.
    for (const std::string& version : versions) {
        cascade.remove("versions", version, "deleting version " + version, [&] {
            handle->callQuery("DeletePolicyVersion", params({{"PolicyArn", policyArn}, {"VersionId", version}}), aws::kDeletionCall);
        });
    }
    // Comes after the detachments and the older versions, as either would make IAM refuse it.
    cascade.run("deleting the policy", [&] { handle->callQuery("DeletePolicy", params({{"PolicyArn", policyArn}}), aws::kDeletionCall); });
}

void IAMService::deleteGroup(const std::string& groupName) const {
    auto handle = client();
    // The members are listed in order to take them out of the group; the users themselves are
    // kept.
    const std::vector<IAMUser> members = getGroupMembers(groupName);
    const std::vector<IAMAttachedPolicy> attached = listAttachedGroupPolicies(groupName);
    const std::vector<std::string> inlinePolicies =
        collectTexts(*handle, "ListGroupPolicies", params({{"GroupName", groupName}}), "PolicyNames");

    Cascade cascade("group " + quoted(groupName));
    for (const IAMUser& member : members) {
        // Recorded under the user's name, so an error later on tells which users are no longer in
        // the group and would have to be added again.
        cascade.remove("members", member.userName, "removing user " + quoted(member.userName), [&] {
            handle->callQuery("RemoveUserFromGroup", params({{"GroupName", groupName}, {"UserName", member.userName}}), aws::kDeletionCall);
        });
    }
    for (const IAMAttachedPolicy& policy : attached) {
        cascade.remove("attached policies", policy.policyName, "detaching policy " + quoted(policy.policyName), [&] {
            handle->callQuery("DetachGroupPolicy", params({{"GroupName", groupName}, {"PolicyArn", policy.policyArn}}), aws::kDeletionCall);
        });
    }
    for (const std::string& policy : inlinePolicies) {
        cascade.remove("inline policies", policy, "deleting inline policy " + quoted(policy), [&] {
            handle->callQuery("DeleteGroupPolicy", params({{"GroupName", groupName}, {"PolicyName", policy}}), aws::kDeletionCall);
        });
    }
    // IAM accepts this once the group has no members and no policies, attached or inline, which
    // the three loops above see to.
    cascade.run("deleting the group", [&] { handle->callQuery("DeleteGroup", params({{"GroupName", groupName}}), aws::kDeletionCall); });
}

// ---- Single changes

void IAMService::attachUserPolicy(const std::string& userName, const std::string& policyArn) const {
    auto handle = client();
    // Attaching a policy twice leaves the same state as attaching it once, so unlike the creates
    // this needs no read-back.
    handle->callQuery("AttachUserPolicy", params({{"PolicyArn", policyArn}, {"UserName", userName}}));
}

void IAMService::detachUserPolicy(const std::string& userName, const std::string& policyArn) const {
    auto handle = client();
    // A single request without a Cascade: there is no earlier step to report, so its error goes to
    // the caller unchanged.
    handle->callQuery("DetachUserPolicy", params({{"PolicyArn", policyArn}, {"UserName", userName}}), aws::kDeletionCall);
}

void IAMService::attachRolePolicy(const std::string& roleName, const std::string& policyArn) const {
    auto handle = client();
    handle->callQuery("AttachRolePolicy", params({{"PolicyArn", policyArn}, {"RoleName", roleName}}));
}

void IAMService::detachRolePolicy(const std::string& roleName, const std::string& policyArn) const {
    auto handle = client();
    handle->callQuery("DetachRolePolicy", params({{"PolicyArn", policyArn}, {"RoleName", roleName}}), aws::kDeletionCall);
}

void IAMService::attachGroupPolicy(const std::string& groupName, const std::string& policyArn) const {
    auto handle = client();
    handle->callQuery("AttachGroupPolicy", params({{"GroupName", groupName}, {"PolicyArn", policyArn}}));
}

void IAMService::detachGroupPolicy(const std::string& groupName, const std::string& policyArn) const {
    auto handle = client();
    handle->callQuery("DetachGroupPolicy", params({{"GroupName", groupName}, {"PolicyArn", policyArn}}), aws::kDeletionCall);
}

// Both arguments are plain strings, the user first here and in removeUserFromGroup. Swapped ones
// would compile and send the group's name as the user's.
void IAMService::addUserToGroup(const std::string& userName, const std::string& groupName) const {
    auto handle = client();
    handle->callQuery("AddUserToGroup", params({{"GroupName", groupName}, {"UserName", userName}}));
}

void IAMService::removeUserFromGroup(const std::string& userName, const std::string& groupName) const {
    auto handle = client();
    handle->callQuery("RemoveUserFromGroup", params({{"GroupName", groupName}, {"UserName", userName}}), aws::kDeletionCall);
}

// The user name is sent along with the key id because without it IAM takes the user from the
// credentials that sign the request.
void IAMService::deleteAccessKey(const std::string& userName, const std::string& accessKeyId) const {
    auto handle = client();
    handle->callQuery("DeleteAccessKey", params({{"AccessKeyId", accessKeyId}, {"UserName", userName}}), aws::kDeletionCall);
}

// `status` is passed on unchecked; IAM knows "Active" and "Inactive" and refuses other words.
// Setting the same status again changes nothing, so a repeated request does no harm.
void IAMService::updateAccessKey(const std::string& userName, const std::string& accessKeyId,
                                 const std::string& status) const {
    auto handle = client();
    handle->callQuery("UpdateAccessKey",
                      params({{"AccessKeyId", accessKeyId}, {"Status", status}, {"UserName", userName}}));
}

}  // namespace pelko
