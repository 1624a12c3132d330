#pragma once
// Answers of the fake EC2 for the Elastic IP and key pair tests: DescribeAddresses and
// DescribeKeyPairs from specs, and the answers of their actions.

#include "support/ui/RoutedFakeAws.h"
#include "viewmodels/ec2/AMITestSupport.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

struct AddressSpec {
    std::string allocationId;
    std::string publicIP;
    std::map<std::string, std::string> tags = {};
    std::optional<std::string> associationId = std::nullopt;
    std::optional<std::string> instanceId = std::nullopt;
    std::optional<std::string> privateIP = std::nullopt;
    std::optional<std::string> networkInterfaceId = std::nullopt;
};

inline std::string optionalElement(const char* name, const std::optional<std::string>& value) {
    if (!value) return {};
    return std::string("<") + name + ">" + xmlEscape(*value) + "</" + name + ">";
}

inline std::string tagSetXml(const std::map<std::string, std::string>& tags) {
    std::string xml = "<tagSet>";
    for (const auto& [key, value] : tags)
        xml += "<item><key>" + xmlEscape(key) + "</key><value>" + xmlEscape(value) + "</value></item>";
    return xml + "</tagSet>";
}

inline std::string addressesXml(const std::vector<AddressSpec>& addresses) {
    std::string xml = "<DescribeAddressesResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">"
                      "<requestId>r</requestId><addressesSet>";
    for (const AddressSpec& a : addresses) {
        xml += "<item><allocationId>" + xmlEscape(a.allocationId) + "</allocationId><publicIp>" +
               xmlEscape(a.publicIP) + "</publicIp><domain>vpc</domain>" +
               optionalElement("associationId", a.associationId) + optionalElement("instanceId", a.instanceId) +
               optionalElement("privateIpAddress", a.privateIP) +
               optionalElement("networkInterfaceId", a.networkInterfaceId) + tagSetXml(a.tags) + "</item>";
    }
    return xml + "</addressesSet></DescribeAddressesResponse>";
}

// A fake EC2 that answers the Elastic IP actions: `addresses` for DescribeAddresses, `instances` for
// DescribeInstances, success for the others.
inline void answerAddressActions(RoutedFakeAws& aws, const std::vector<AddressSpec>& addresses,
                                 const std::vector<FakeInstance>& instances = {}) {
    aws.answer("DescribeAddresses", 200, addressesXml(addresses));
    aws.answer("DescribeInstances", 200, instancesXml(instances));
    aws.answer("AllocateAddress", 200,
               "<AllocateAddressResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId>"
               "<publicIp>198.51.100.9</publicIp><domain>vpc</domain><allocationId>eipalloc-0new</allocationId>"
               "</AllocateAddressResponse>");
    aws.answer("AssociateAddress", 200,
               "<AssociateAddressResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId>"
               "<return>true</return><associationId>eipassoc-0new</associationId></AssociateAddressResponse>");
    for (const char* action : {"DisassociateAddress", "ReleaseAddress", "CreateTags", "DeleteTags"})
        aws.answer(action, 200, ec2Ok(action));
}

struct KeyPairSpec {
    std::string id;
    std::string name;
    std::string type = "ed25519";
    std::string fingerprint = "SHA256:abc";
    std::map<std::string, std::string> tags = {};
    std::optional<std::string> createTime = "2024-05-01T09:30:00.000Z";
};

inline std::string keyPairsXml(const std::vector<KeyPairSpec>& pairs) {
    std::string xml = "<DescribeKeyPairsResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\">"
                      "<requestId>r</requestId><keySet>";
    for (const KeyPairSpec& k : pairs) {
        // An empty type or fingerprint: the member is left out, as AWS leaves out what it lacks.
        const auto present = [](const std::string& text) {
            return text.empty() ? std::nullopt : std::optional<std::string>(text);
        };
        xml += "<item><keyPairId>" + xmlEscape(k.id) + "</keyPairId><keyName>" + xmlEscape(k.name) + "</keyName>" +
               optionalElement("keyType", present(k.type)) + optionalElement("keyFingerprint", present(k.fingerprint)) +
               optionalElement("createTime", k.createTime) + tagSetXml(k.tags) + "</item>";
    }
    return xml + "</keySet></DescribeKeyPairsResponse>";
}

inline const char* kPrivateKey = "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEAAAAA\n"
                                 "-----END OPENSSH PRIVATE KEY-----";

inline std::string createKeyPairXml(const std::string& material) {
    return "<CreateKeyPairResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId>"
           "<keyPairId>key-0new</keyPairId><keyName>new</keyName><keyFingerprint>SHA256:new</keyFingerprint>"
           "<keyMaterial>" + xmlEscape(material) + "</keyMaterial></CreateKeyPairResponse>";
}

// A fake EC2 that answers the key pair actions: `pairs` for DescribeKeyPairs, kPrivateKey for
// CreateKeyPair, AWS's recorded answer for DeleteKeyPair (moto cannot delete by id), success for the
// others.
inline void answerKeyPairActions(RoutedFakeAws& aws, const std::vector<KeyPairSpec>& pairs) {
    aws.answer("DescribeKeyPairs", 200, keyPairsXml(pairs));
    aws.answer("CreateKeyPair", 200, createKeyPairXml(kPrivateKey));
    aws.answer("ImportKeyPair", 200,
               "<ImportKeyPairResponse xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"><requestId>r</requestId>"
               "<keyPairId>key-0imported</keyPairId><keyName>imported</keyName></ImportKeyPairResponse>");
    aws.answer("DeleteKeyPair", 200, fixture("ec2/service-DeleteKeyPair.xml"));
    for (const char* action : {"CreateTags", "DeleteTags"}) aws.answer(action, 200, ec2Ok(action));
}

}  // namespace pelko::test
