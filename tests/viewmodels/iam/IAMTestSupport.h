/*
 * Builds IAM's XML answers from small specs and installs them, by action name, in a RoutedFakeAws.
 * The XML helpers make the result members, iamAnswer wraps them as a success and iamError makes a
 * failure; answerIAM sets up a whole account from these. The fake keeps no state: a change
 * succeeds but alters no later list, so a test that wants a new row has to set a new answer. Call
 * answerIAM first and set special answers or failIAM after it, since a later one for the same
 * action replaces the earlier.
 */
#pragma once
// A fake IAM for the IAM view-model and screen tests: ListUsers from user specs, the user's
// details (groups, policies, keys, MFA devices, each group's policies), the choices of the sheets,
// empty successes for every change, and IAM errors.

#include "support/ui/RoutedFakeAws.h"

#include <map>
#include <string>
#include <vector>

namespace pelko::test {

// Goes through the input once, character by character, so the ampersands it writes are not escaped
// again. Quotes are left as they are, which is enough for element text but not for attribute
// values.
inline std::string iamXmlEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// The answer of an IAM action, its result members being `result`.
inline std::string iamAnswer(const std::string& action, const std::string& result = {}) {
    // IsTruncated is false in each answer, which marks it as the last page. One list read is thus
    // one request, and tests can count requests to count reads.
    return "<" + action + "Response xmlns=\"https://iam.amazonaws.com/doc/2010-05-08/\"><" + action + "Result>" +
           result + "<IsTruncated>false</IsTruncated></" + action + "Result><ResponseMetadata><RequestId>r</RequestId>"
           "</ResponseMetadata></" + action + "Response>";
}

// Only the message is escaped; the code goes into the XML as given. The type is "Sender" whatever
// the status, for a 500 as well.
inline aws::HttpResponse iamError(int status, const std::string& code, const std::string& message) {
    return {status, {}, "<ErrorResponse xmlns=\"https://iam.amazonaws.com/doc/2010-05-08/\"><Error><Type>Sender</Type>"
                        "<Code>" + code + "</Code><Message>" + iamXmlEscape(message) +
                            "</Message></Error><RequestId>r</RequestId></ErrorResponse>"};
}

// Filled by position in the tests, as in {"a", "AIDAa"}, so the order of the fields matters. A new
// field belongs at the end, with a default.
struct UserSpec {
    std::string name;
    std::string id;
    std::string path = "/";
    std::string created = "2024-03-01T10:00:00Z";  // empty: none
    std::string passwordLastUsed = {};             // empty: none
};

// The ARN joins path and name with nothing between them, so a path has to begin and end with a
// slash: "/" and "ann" give "user/ann", "/eng/" and "ann" give "user/eng/ann".
inline std::string usersXml(const std::vector<UserSpec>& users) {
    std::string xml = "<Users>";
    for (const UserSpec& u : users) {
        xml += "<member><UserName>" + iamXmlEscape(u.name) + "</UserName><UserId>" + u.id + "</UserId><Path>" +
               iamXmlEscape(u.path) + "</Path><Arn>arn:aws:iam::123456789012:user" + iamXmlEscape(u.path + u.name) +
               "</Arn>";
        // An empty date leaves the element out instead of sending it empty, so the reader meets a
        // missing value, not an unreadable one.
        if (!u.created.empty()) xml += "<CreateDate>" + u.created + "</CreateDate>";
        if (!u.passwordLastUsed.empty()) xml += "<PasswordLastUsed>" + u.passwordLastUsed + "</PasswordLastUsed>";
        xml += "</member>";
    }
    return xml + "</Users>";
}

// The pairs are name, then ARN. Neither is escaped, so they must hold no XML special characters.
inline std::string attachedXml(const std::vector<std::pair<std::string, std::string>>& policies) {
    std::string xml = "<AttachedPolicies>";
    for (const auto& [name, arn] : policies)
        xml += "<member><PolicyName>" + name + "</PolicyName><PolicyArn>" + arn + "</PolicyArn></member>";
    return xml + "</AttachedPolicies>";
}

// The id is derived from the name, "devs" giving "AGPAdevs". A test that selects a group by id
// relies on this, and no Path is sent.
inline std::string groupsXml(const std::vector<std::string>& groups) {
    std::string xml = "<Groups>";
    for (const std::string& g : groups)
        xml += "<member><GroupName>" + g + "</GroupName><GroupId>AGPA" + g + "</GroupId><Arn>arn:aws:iam::123456789012:group/" +
               g + "</Arn></member>";
    return xml + "</Groups>";
}

// The pairs are key id, then status. Each key repeats the one user name, and all have the same
// creation date, so tests can't tell keys apart by age.
inline std::string keysXml(const std::vector<std::pair<std::string, std::string>>& keys, const std::string& user) {
    std::string xml = "<AccessKeyMetadata>";
    for (const auto& [id, status] : keys)
        xml += "<member><UserName>" + user + "</UserName><AccessKeyId>" + id + "</AccessKeyId><Status>" + status +
               "</Status><CreateDate>2024-01-02T03:04:05Z</CreateDate></member>";
    return xml + "</AccessKeyMetadata>";
}

// Only the name and ARN are given; the id follows from the name, so policy "A" is selected as
// "ANPAA".
inline std::string policiesXml(const std::vector<std::pair<std::string, std::string>>& policies) {
    std::string xml = "<Policies>";
    for (const auto& [name, arn] : policies)
        xml += "<member><PolicyName>" + name + "</PolicyName><PolicyId>ANPA" + name + "</PolicyId><Arn>" + arn +
               "</Arn></member>";
    return xml + "</Policies>";
}

// What one user has: groups (each with its policies), direct policies, keys, MFA devices.
struct UserDetailSpec {
    std::vector<std::string> groups;
    // Keyed by group name. It doesn't make the user a member: the name has to stand in groups too,
    // and a group without an entry here has no policies.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> groupPolicies;
    std::vector<std::pair<std::string, std::string>> policies;
    std::vector<std::pair<std::string, std::string>> keys;  // id, status
    std::vector<std::string> mfaDevices;
};

// A fake IAM with these users, each user's details by name, and success for every change.
inline void answerIAM(RoutedFakeAws& aws, const std::vector<UserSpec>& users,
                      const std::map<std::string, UserDetailSpec>& details = {}) {
    aws.answer("ListUsers", 200, iamAnswer("ListUsers", usersXml(users)));
    // The details are copied into the lambda, and the lambda into each route, because the routes
    // are called after this function has returned and its arguments may be gone. A user without an
    // entry gets an empty spec, hence empty lists instead of an error.
    auto detailOf = [details](const RecordedRequest& request) {
        const auto it = details.find(request.form("UserName"));
        return it == details.end() ? UserDetailSpec{} : it->second;
    };
    aws.route("ListGroupsForUser", [detailOf](const RecordedRequest& r) {
        return aws::HttpResponse{200, {}, iamAnswer("ListGroupsForUser", groupsXml(detailOf(r).groups))};
    });
    aws.route("ListAttachedUserPolicies", [detailOf](const RecordedRequest& r) {
        return aws::HttpResponse{200, {}, iamAnswer("ListAttachedUserPolicies", attachedXml(detailOf(r).policies))};
    });
    aws.route("ListAccessKeys", [detailOf](const RecordedRequest& r) {
        return aws::HttpResponse{200, {}, iamAnswer("ListAccessKeys", keysXml(detailOf(r).keys, r.form("UserName")))};
    });
    aws.route("ListMFADevices", [detailOf](const RecordedRequest& r) {
        std::string xml = "<MFADevices>";
        // The loop binds to a member of the returned temporary, which keeps the whole spec alive
        // until the loop ends.
        for (const std::string& serial : detailOf(r).mfaDevices)
            xml += "<member><SerialNumber>" + serial + "</SerialNumber><UserName>" + r.form("UserName") +
                   "</UserName><EnableDate>2024-02-03T04:05:06Z</EnableDate></member>";
        return aws::HttpResponse{200, {}, iamAnswer("ListMFADevices", xml + "</MFADevices>")};
    });
    // A request for a group's policies names no user, so the policies of all users' groups are
    // merged by group name. If "ann" and "bob" both give policies for "devs", those of "bob" stay,
    // as the map is walked in name order.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> byGroup;
    for (const auto& [user, detail] : details) {
        for (const auto& [group, policies] : detail.groupPolicies) byGroup[group] = policies;
    }
    aws.route("ListAttachedGroupPolicies", [byGroup](const RecordedRequest& r) {
        const auto it = byGroup.find(r.form("GroupName"));
        return aws::HttpResponse{200, {}, iamAnswer("ListAttachedGroupPolicies",
                                                    attachedXml(it == byGroup.end() ? decltype(it->second){} : it->second))};
    });
    // The List actions among these answer with no members, so each user has no inline policies,
    // certificates, SSH keys or service credentials.
    for (const char* action : {"CreateUser", "DeleteUser", "AttachUserPolicy", "DetachUserPolicy", "AddUserToGroup",
                               "RemoveUserFromGroup", "DeleteAccessKey", "UpdateAccessKey", "DeleteLoginProfile",
                               "DeactivateMFADevice", "DeleteVirtualMFADevice", "DeleteUserPolicy", "ListUserPolicies",
                               "ListSigningCertificates", "ListSSHPublicKeys", "ListServiceSpecificCredentials"}) {
        aws.answer(action, 200, iamAnswer(action));
    }
    // The same key comes back whichever user is asked for, and ListAccessKeys doesn't show it
    // afterwards.
    aws.answer("CreateAccessKey", 200,
               iamAnswer("CreateAccessKey", "<AccessKey><UserName>u</UserName><AccessKeyId>AKIANEW</AccessKeyId>"
                                            "<Status>Active</Status><SecretAccessKey>shown-once-secret</SecretAccessKey>"
                                            "</AccessKey>"));
}

// `action` fails with this IAM error from now on.
inline void failIAM(RoutedFakeAws& aws, const std::string& action, int status, const std::string& code,
                    const std::string& message) {
    // The lambda captures copies of the texts, since it is run on later requests, when the
    // caller's strings may no longer exist.
    aws.route(action, [=](const RecordedRequest&) { return iamError(status, code, message); });
}

}  // namespace pelko::test
