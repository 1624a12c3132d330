// Route53Service against recorded rest-xml answers: the requests it sends (paths, markers, bodies),
// the zones and record sets it maps, and the errors of AWS and of its own.

#include "Pelko/services/Route53Service.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/aws/XmlRecord.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace pelko {
namespace {

using aws::AwsServiceError;
using test::fixture;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A successful answer to a change, holding just a change id. It serves tests that look at what was
// sent and not at what came back.
constexpr const char* kChanged =
    "<ChangeResourceRecordSetsResponse><ChangeInfo><Id>/change/C</Id></ChangeInfo></ChangeResourceRecordSetsResponse>";

// Unlike the RDS fixture, this one binds a configured service for every test in SetUp, so the
// tests go straight to bound_ after queuing their answers.
class Route53ServiceTest : public test::ProfileServiceTest<Route53Service> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        // Written before configure, which looks the profile up by this name. No region is given in
        // either place, because Route 53 has one global endpoint.
        writeProfile("work", "AKIDR53");
        bound_ = service_.configure("work");
    }
    // Queues one recorded answer for the next request that has none yet. Creating a zone is
    // answered with 201 and a refusal with 400, so both pass their status.
    void respondWith(const std::string& name, int status = 200) {
        transport_->respond(status, fixture("route53/" + name), {{"Content-Type", "text/xml"}});
    }
    // The body of the last request, parsed.
    aws::XmlDocument lastBody() const { return aws::XmlDocument::parse(transport_->lastRequest().body); }
};

TEST_F(Route53ServiceTest, ListsTheFirstPageOfZonesWithTheirIdsWhole) {
    respondWith("ListHostedZones.xml");
    const std::vector<HostedZone> zones = bound_->listHostedZones();

    const auto request = transport_->lastRequest();
    EXPECT_EQ(request.method, "GET");
    // The host carries no region, while the signature checked below still needs one: requests to
    // this global endpoint are signed for us-east-1.
    EXPECT_EQ(request.host(), "route53.amazonaws.com");
    EXPECT_EQ(request.path(), "/2013-04-01/hostedzone");
    EXPECT_EQ(request.query(), "") << "no marker, page size, delegation set or type";
    EXPECT_EQ(transport_->requestCount(), 1u) << "IsTruncated is not followed";
    EXPECT_THAT(request.header("Authorization"), ::testing::HasSubstr("/us-east-1/route53/aws4_request"));

    ASSERT_EQ(zones.size(), 3u);
    // The id keeps its "/hostedzone/" prefix and the name its final dot. Other calls take the id
    // in this form, so it can be passed on as it is.
    EXPECT_EQ(zones[0], (HostedZone{"/hostedzone/Z1D633PJN98FT9", "example.com.", 17, "Main site", false}));
    EXPECT_EQ(zones[1], (HostedZone{"/hostedzone/Z2ABCDEF123456", "internal.example.", 9, "", true}));
    // A zone listed without a configuration or a record count reads as a public zone with 0
    // records, not as an error.
    EXPECT_EQ(zones[2], (HostedZone{"/hostedzone/Z3NOCONFIG", "bare.example.org.", 0, "", false}));
}

TEST_F(Route53ServiceTest, ReadsARecordPageFromItsMarkers) {
    respondWith("ListResourceRecordSets.xml");
    // The start of the page is given by name and type. In the source "\\052" is the four
    // characters \052, which is how Route 53 writes an asterisk: octal 052 is 42, the code of '*'.
    const RecordSetPage page =
        bound_->listResourceRecordSets("/hostedzone/Z1D633PJN98FT9", 300, "\\052.example.com.", "CNAME");

    const auto request = transport_->lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path(), "/2013-04-01/hostedzone/Z1D633PJN98FT9/rrset") << "the prefix is not part of the label";
    EXPECT_EQ(request.queryParam("maxitems"), "300");
    EXPECT_EQ(request.queryParam("name"), "\\052.example.com.");
    EXPECT_EQ(request.queryParam("type"), "CNAME");
    // An identifier that was not given is left out altogether and not sent as a blank parameter.
    EXPECT_FALSE(request.queryParam("identifier"));
    // The escaped name is passed on as Route 53 wrote it. Just the backslash is percent-encoded,
    // as %5C; turning \052 into an asterisk first would send a different text than the one
    // received.
    EXPECT_THAT(request.query(), ::testing::HasSubstr("name=%5C052.example.com."));

    ASSERT_EQ(page.records.size(), 6u);
    EXPECT_EQ(page.records[0], (DNSRecord{"example.com.", "NS", 172800, {"ns-1.awsdns-01.org.", "ns-2.awsdns-02.co.uk."}}));
    EXPECT_EQ(page.records[1],
              (DNSRecord{"example.com.", "A", std::nullopt, {},
                         DNSAliasTarget{"Z35SXDOTRQ7X7K", "dualstack.my-lb-123.us-east-1.elb.amazonaws.com.", false}}))
        << "an alias has its target and no values or TTL";
    EXPECT_EQ(page.records[2].name, "\\052.example.com.");
    EXPECT_EQ(page.records[3].values, (std::vector<std::string>{"192.0.2.10", "192.0.2.11"}))
        << "a resource record without a value adds nothing";
    // The members not named here are unset, so the comparison also requires that no region,
    // failover or other routing was read into this set.
    EXPECT_EQ(page.records[3].routing, (DNSRouting{.setIdentifier = "blue", .weight = 70}));
    EXPECT_EQ(page.records[4].routing, (DNSRouting{.setIdentifier = "green", .weight = 30}));
    EXPECT_EQ(page.records[3].id(), "www.example.com.-A-blue") << "each weighted set is its own row";
    EXPECT_NE(page.records[3].id(), page.records[4].id());
    // The id is made of name, type and, if there is one, the set identifier. This record has
    // neither type nor identifier, so "unknown" stands for the type and nothing follows it.
    EXPECT_EQ(page.records[5].id(), "nothing.example.com.-unknown");
    EXPECT_TRUE(page.isTruncated);
    // The three markers belong together. When a page ends inside a group of sets that share name
    // and type, the identifier is what tells where to go on.
    EXPECT_EQ(page.nextRecordName, "\\052.mail.example.com.");
    EXPECT_EQ(page.nextRecordType, "MX");
    EXPECT_EQ(page.nextRecordIdentifier, "west");
}

TEST_F(Route53ServiceTest, APageInsideAGroupOfSetsStartsAtItsIdentifier) {
    // The answer is the same recorded page as above. Its content plays no part here, as the checks
    // are about the request.
    respondWith("ListResourceRecordSets.xml");
    bound_->listResourceRecordSets("/hostedzone/Z1", 300, "www.example.com.", "A", "west");
    EXPECT_EQ(transport_->lastRequest().queryParam("identifier"), "west");
    EXPECT_EQ(transport_->lastRequest().queryParam("name"), "www.example.com.");
    EXPECT_EQ(transport_->lastRequest().queryParam("type"), "A");
}

// A set with every member the API has, read from one answer and written back into a change: what
// goes out is what came in.
TEST_F(Route53ServiceTest, EveryMemberOfASetReadIsSentBackInItsChange) {
    // One set for each kind of routing: a plain alias, then weight, region, failover, country,
    // multivalue, CIDR and proximity. The weight of 0 is deliberate, since it is a real value and
    // must not be dropped as if it were unset. The order of the elements counts too, because the
    // comparison below keeps it, so a new element has to go where the service writes it.
    const std::vector<std::string> sets = {
        "<ResourceRecordSet><Name>lb.example.com.</Name><Type>A</Type><AliasTarget><HostedZoneId>Z35SX</HostedZoneId>"
        "<DNSName>dualstack.lb.example.</DNSName><EvaluateTargetHealth>true</EvaluateTargetHealth></AliasTarget>"
        "</ResourceRecordSet>",
        "<ResourceRecordSet><Name>w.example.com.</Name><Type>A</Type><SetIdentifier>blue</SetIdentifier><Weight>0</Weight>"
        "<TTL>60</TTL><ResourceRecords><ResourceRecord><Value>192.0.2.1</Value></ResourceRecord></ResourceRecords>"
        "<HealthCheckId>hc-1</HealthCheckId></ResourceRecordSet>",
        "<ResourceRecordSet><Name>l.example.com.</Name><Type>A</Type><SetIdentifier>eu</SetIdentifier>"
        "<Region>eu-west-1</Region><AliasTarget><HostedZoneId>Z1</HostedZoneId><DNSName>w.example.com.</DNSName>"
        "<EvaluateTargetHealth>false</EvaluateTargetHealth></AliasTarget></ResourceRecordSet>",
        "<ResourceRecordSet><Name>f.example.com.</Name><Type>A</Type><SetIdentifier>main</SetIdentifier>"
        "<Failover>PRIMARY</Failover><TTL>30</TTL><ResourceRecords><ResourceRecord><Value>192.0.2.2</Value>"
        "</ResourceRecord></ResourceRecords><HealthCheckId>hc-2</HealthCheckId></ResourceRecordSet>",
        "<ResourceRecordSet><Name>g.example.com.</Name><Type>A</Type><SetIdentifier>us-ca</SetIdentifier>"
        "<GeoLocation><CountryCode>US</CountryCode><SubdivisionCode>CA</SubdivisionCode></GeoLocation><TTL>30</TTL>"
        "<ResourceRecords><ResourceRecord><Value>192.0.2.3</Value></ResourceRecord></ResourceRecords>"
        "</ResourceRecordSet>",
        "<ResourceRecordSet><Name>m.example.com.</Name><Type>A</Type><SetIdentifier>one</SetIdentifier>"
        "<MultiValueAnswer>true</MultiValueAnswer><TTL>30</TTL><ResourceRecords><ResourceRecord><Value>192.0.2.4"
        "</Value></ResourceRecord></ResourceRecords></ResourceRecordSet>",
        "<ResourceRecordSet><Name>c.example.com.</Name><Type>A</Type><SetIdentifier>office</SetIdentifier><TTL>30</TTL>"
        "<ResourceRecords><ResourceRecord><Value>192.0.2.5</Value></ResourceRecord></ResourceRecords>"
        "<CidrRoutingConfig><CollectionId>c0ffee00-0000-4000-8000-000000000000</CollectionId><LocationName>hq"
        "</LocationName></CidrRoutingConfig></ResourceRecordSet>",
        "<ResourceRecordSet><Name>p.example.com.</Name><Type>A</Type><SetIdentifier>near</SetIdentifier><TTL>30</TTL>"
        "<ResourceRecords><ResourceRecord><Value>192.0.2.6</Value></ResourceRecord></ResourceRecords>"
        "<GeoProximityLocation><Coordinates><Latitude>49.22</Latitude><Longitude>-74.01</Longitude></Coordinates>"
        "<Bias>-10</Bias></GeoProximityLocation></ResourceRecordSet>",
    };
    // Puts all the sets into one page, so that a single listing reads them in the order of the
    // table.
    std::string page = "<ListResourceRecordSetsResponse><ResourceRecordSets>";
    for (const std::string& set : sets) page += set;
    transport_->respond(200, page + "</ResourceRecordSets><IsTruncated>false</IsTruncated><MaxItems>300</MaxItems>"
                                    "</ListResourceRecordSetsResponse>");
    const RecordSetPage read = bound_->listResourceRecordSets("/hostedzone/Z1", 300);
    // The loop below pairs records[i] with sets[i], so a set lost while reading has to stop the
    // test here.
    ASSERT_EQ(read.records.size(), sets.size());

    // The XML of a node as the parser sees it: name, text and children, in order.
    std::function<std::string(const aws::XmlNode&)> shape = [&](const aws::XmlNode& node) {
        std::string out = "<" + std::string(node.name()) + ">";
        const auto children = node.children();
        // Text is taken from nodes without children; in a node with children, text between the
        // elements is ignored. A leaf such as Weight gives "<Weight>0</Weight>", and its parent
        // wraps the texts of its children in their order.
        if (children.empty()) out += std::string(node.text());
        for (const aws::XmlNode& child : children) out += shape(child);
        return out + "</" + std::string(node.name()) + ">";
    };
    for (size_t i = 0; i < sets.size(); ++i) {
        SCOPED_TRACE(read.records[i].name);
        transport_->respond(200, kChanged);
        // This overload takes the record as it was read, with routing, health check and alias.
        // Route 53 deletes a set if the change matches it exactly, so a member lost on the way
        // would make the set impossible to delete.
        bound_->deleteRecordSet("/hostedzone/Z1", read.records[i]);
        const aws::XmlDocument body = lastBody();
        const auto changes = aws::members(body.root().child("ChangeBatch"), "Changes");
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].childText("Action"), "DELETE");
        // The original text goes through the same parser and the same function as the request, so
        // a difference means a missing, added, changed or moved element and not another way of
        // writing the XML.
        const aws::XmlDocument given = aws::XmlDocument::parse(sets[i]);
        EXPECT_EQ(shape(changes[0].child("ResourceRecordSet")), shape(given.root()));
    }
}

TEST_F(Route53ServiceTest, AnEditDeletesTheSetAsReadAndCreatesTheNewOneInOneBatch) {
    DNSRecord old{"w.example.com.", "A", 60, {"192.0.2.1"}};
    // Routing is set apart from the name, type, TTL and values. The copy made next takes it along,
    // so old and new version differ in TTL and value alone.
    old.routing = DNSRouting{.setIdentifier = "blue", .weight = 70, .healthCheckId = "hc-1"};
    DNSRecord updated = old;
    updated.ttl = 120;
    updated.values = {"192.0.2.9"};
    transport_->respond(200, kChanged);
    bound_->replaceRecordSet("/hostedzone/Z1", old, updated);
    // Both changes travel in one request. Route 53 carries out a batch as a whole or not at all,
    // so a refused creation cannot leave the name without its old set.
    EXPECT_EQ(transport_->requestCount(), 1u);
    const aws::XmlDocument body = lastBody();
    const auto changes = aws::members(body.root().child("ChangeBatch"), "Changes");
    ASSERT_EQ(changes.size(), 2u);
    // Listed in the order the batch must have: the old set goes first, with TTL 60, and then the
    // new one with 120. The other way round, the new set would meet the old one under the same
    // name, type and identifier.
    const struct {
        const char* action;
        const char* ttl;
        const char* value;
    } expected[] = {{"DELETE", "60", "192.0.2.1"}, {"CREATE", "120", "192.0.2.9"}};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].action);
        EXPECT_EQ(changes[i].childText("Action"), expected[i].action);
        const aws::XmlNode set = changes[i].child("ResourceRecordSet");
        // Checked on both changes: the deletion needs the routing to match the existing set, and
        // the creation needs it so that an edit of the TTL does not lose weight or health check.
        EXPECT_EQ(set.childText("SetIdentifier"), "blue");
        EXPECT_EQ(set.childText("Weight"), "70");
        EXPECT_EQ(set.childText("HealthCheckId"), "hc-1");
        EXPECT_EQ(set.childText("TTL"), expected[i].ttl);
        EXPECT_EQ(aws::members(set, "ResourceRecords").at(0).childText("Value"), expected[i].value);
    }

    // A batch with one set of a type Route 53 does not know sends nothing at all.
    DNSRecord bogus = updated;
    bogus.type = "ALIAS";
    EXPECT_THROW(bound_->replaceRecordSet("/hostedzone/Z1", old, bogus), Route53InvalidRecordType);
    // Still the one request of the edit above. The valid deletion at the front of the batch is not
    // sent on its own, so types are checked for the whole batch before sending.
    EXPECT_EQ(transport_->requestCount(), 1u);
}

// An edit deletes the set and creates its new version under the same name and type. When the
// batch's answer is lost after Route 53 carried it out, the retry is refused (the old set is gone,
// the new one there) and the zone tells: a set that holds the new values is this edit done, not the
// deleted set still there; one that holds other values was changed by someone else, and the
// refusal says so in a sentence of its own.
TEST_F(Route53ServiceTest, AnEditWhoseAnswerWasLostIsReadBackByTheValuesItsSetHolds) {
    const auto zoneHolds = [](int ttl) {
        return "<ListResourceRecordSetsResponse xmlns=\"https://route53.amazonaws.com/doc/2013-04-01/\">"
               "<ResourceRecordSets><ResourceRecordSet><Name>www.example.com.</Name><Type>A</Type><TTL>" +
               std::to_string(ttl) +
               "</TTL><ResourceRecords><ResourceRecord><Value>192.0.2.1</Value></ResourceRecord></ResourceRecords>"
               "</ResourceRecordSet></ResourceRecordSets><IsTruncated>false</IsTruncated><MaxItems>1</MaxItems>"
               "</ListResourceRecordSetsResponse>";
    };
    // A refused batch has one message for each failed change: here first the one for the deletion,
    // whose wording is passed in, then the one for the creation.
    const auto refusal = [](const std::string& deleteMessage) {
        return "<?xml version=\"1.0\"?><InvalidChangeBatch xmlns=\"https://route53.amazonaws.com/doc/2013-04-01/\">"
               "<Messages><Message>" + deleteMessage + "</Message><Message>Tried to create resource record set "
               "[name='www.example.com.', type='A'] but it already exists</Message></Messages>"
               "<RequestId>7d5e1c2a-0000-4000-8000-000000000000</RequestId></InvalidChangeBatch>";
    };
    const std::string noMatch =
        "Tried to delete resource record set [name='www.example.com.', type='A'] but the values provided do not match "
        "the current values";
    struct Case {
        const char* name;
        int zoneTtl;  // what the set holds when it is read back
        std::string expected;  // the refusal's message; empty when the edit is done
    };
    // The edit goes from TTL 300 to 60. If the zone holds 60, the lost attempt did its work and
    // the call must return normally. If it holds 120, which is neither, the refusal must be passed
    // on with the added sentence.
    const Case cases[] = {
        {"carried out by the lost attempt", 60, ""},
        {"changed by someone else meanwhile", 120,
         noMatch + ". The record set www.example.com. A holds other values than this change."},
    };
    const DNSRecord old{"www.example.com.", "A", 300, {"192.0.2.1"}};
    DNSRecord updated = old;
    updated.ttl = 60;
    for (const Case& c : cases) {
        transport_->clearRequests();
        // The order of these four lines is the order of events: the first attempt is sent but its
        // answer is lost, the retry is refused, and then the zone is read twice, once for the
        // deleted and once for the created set.
        transport_->failAfterSending();
        transport_->respond(400, refusal(noMatch), {{"Content-Type", "text/xml"}});
        transport_->respond(200, zoneHolds(c.zoneTtl), {{"Content-Type", "text/xml"}});
        transport_->respond(200, zoneHolds(c.zoneTtl), {{"Content-Type", "text/xml"}});
        try {
            bound_->replaceRecordSet("/hostedzone/Z1", old, updated);
            // Reached when the call returns without an error, which is right for the first case
            // alone. In the second, the expected message is not blank and this line fails.
            EXPECT_EQ(c.expected, "") << c.name << ": reported done";
        } catch (const AwsServiceError& e) {
            EXPECT_EQ(e.code(), "InvalidChangeBatch") << c.name;
            // Compared as a whole, so the added sentence must follow the first message of the
            // refusal; the second message, about the creation, does not appear.
            EXPECT_EQ(e.message(), c.expected) << c.name;
        }
        std::vector<std::string> methods;
        for (const auto& r : transport_->requests()) methods.push_back(r.method);
        // Two POSTs are the attempt and its retry. Reading has to come after the refusal, because
        // before it there is nothing to clear up.
        EXPECT_THAT(methods, ElementsAre("POST", "POST", "GET", "GET")) << c.name << ": each set of the batch is read";
    }
}

TEST_F(Route53ServiceTest, TheFirstRecordPageSendsNoMarkers) {
    transport_->respond(200,
                        "<ListResourceRecordSetsResponse><ResourceRecordSets/><IsTruncated>false</IsTruncated>"
                        "<MaxItems>300</MaxItems></ListResourceRecordSetsResponse>");
    const RecordSetPage page = bound_->listResourceRecordSets("/hostedzone/Z1", 300);
    // The whole query is compared, so a name, type or identifier parameter sent without a value
    // would show up here.
    EXPECT_EQ(transport_->lastRequest().query(), "maxitems=300");
    EXPECT_THAT(page.records, IsEmpty());
    EXPECT_FALSE(page.isTruncated);
    // On the last page the marker is unset, and a caller can tell from it that there is no place
    // to go on from.
    EXPECT_FALSE(page.nextRecordName);
}

TEST_F(Route53ServiceTest, CreatesZonesWithAConfigOnlyWhenPrivateOrCommented) {
    // The first two members are the input. The rest is what the request must hold: whether there
    // is a configuration at all, and if so its comment and its private flag.
    struct Case {
        bool isPrivate;
        std::optional<std::string> comment;
        bool config;
        std::optional<std::string> sentComment;
        // Null in the rows that expect no configuration. It is compared inside the check for one,
        // so a null is not read in those rows.
        const char* sentPrivate;
    };
    // A private zone sends its configuration with or without a comment, since that is where the
    // flag is. A public zone needs a comment for it: "Shop" sends one with the flag "false".
    for (const Case& c : {Case{false, std::nullopt, false, {}, nullptr}, Case{false, "", false, {}, nullptr},
                          Case{false, "Shop", true, "Shop", "false"}, Case{true, std::nullopt, true, {}, "true"},
                          Case{true, "", true, "", "true"}}) {
        SCOPED_TRACE(std::string("private ") + (c.isPrivate ? "yes" : "no") + ", comment " + c.comment.value_or("none"));
        respondWith("CreateHostedZone.xml", 201);
        // The id comes from the answer, with its prefix, and fits the other calls as it is.
        EXPECT_EQ(bound_->createHostedZone("new.example.com", c.isPrivate, c.comment), "/hostedzone/Z1NEWZONE0001");
        const auto request = transport_->lastRequest();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path(), "/2013-04-01/hostedzone");
        const aws::XmlDocument body = lastBody();
        EXPECT_EQ(body.root().name(), "CreateHostedZoneRequest");
        EXPECT_EQ(body.root().childText("Name"), "new.example.com");
        EXPECT_FALSE(body.root().child("VPC"));
        EXPECT_FALSE(body.root().child("DelegationSetId"));
        const aws::XmlNode config = body.root().child("HostedZoneConfig");
        EXPECT_EQ(bool(config), c.config);
        if (config) {
            // Compared as an optional, which keeps a missing Comment element apart from one that
            // is there without text.
            EXPECT_EQ(aws::optionalText(config, "Comment"), c.sentComment);
            EXPECT_EQ(config.childText("PrivateZone"), c.sentPrivate);
        }
    }
}

TEST_F(Route53ServiceTest, EveryCreateHasANewUpperCaseCallerReference) {
    // One answer for each of the two creates. The recorded answer may be the same, as the
    // references compared below are taken from the requests.
    respondWith("CreateHostedZone.xml", 201);
    respondWith("CreateHostedZone.xml", 201);
    bound_->createHostedZone("a.example", false, std::nullopt);
    // The same arguments again, so that a reference derived from the name or the flags would come
    // out equal and fail. Route 53 uses the reference to recognise a repeated request, so two
    // separate creates must not share one.
    bound_->createHostedZone("a.example", false, std::nullopt);
    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    // A UUID in groups of 8-4-4-4-12 hexadecimal digits. The pattern has no lower-case letters, so
    // a lower-case one does not match.
    const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    std::vector<std::string> refs;
    for (const auto& r : requests) refs.push_back(aws::XmlDocument::parse(r.body).root().childText("CallerReference"));
    EXPECT_TRUE(std::regex_match(refs[0], uuid)) << refs[0];
    EXPECT_NE(refs[0], refs[1]);
}

TEST_F(Route53ServiceTest, ACreateAnswerWithoutAZoneYieldsAnEmptyId) {
    // A successful answer with nothing inside it. The call does not throw, so a caller has to be
    // ready for a blank id after a create that went through.
    transport_->respond(201, "<CreateHostedZoneResponse/>");
    EXPECT_EQ(bound_->createHostedZone("a.example", false, std::nullopt), "");
}

TEST_F(Route53ServiceTest, ChangesHoldOneUpsertOrDeleteWithoutComment) {
    struct Case {
        const char* action;
        std::vector<std::string> values;
    };
    // The spaces around the two addresses are there to show that values are not trimmed. The
    // deletion has no values at all, which checks that the list element is written even then.
    for (const Case& c : {Case{"UPSERT", {" 192.0.2.1", "192.0.2.2 "}}, Case{"DELETE", {}}}) {
        SCOPED_TRACE(c.action);
        transport_->respond(200, "<ChangeResourceRecordSetsResponse><ChangeInfo><Id>/change/C</Id></ChangeInfo>"
                                 "</ChangeResourceRecordSetsResponse>");
        // Both calls take the parts of a set one by one, not a record, and must write the same
        // request apart from the action.
        if (std::string(c.action) == "UPSERT")
            bound_->upsertRecordSet("/hostedzone/Z1", "www.example.com.", "A", 300, c.values);
        else
            bound_->deleteRecordSet("/hostedzone/Z1", "www.example.com.", "A", 300, c.values);
        const auto request = transport_->lastRequest();
        EXPECT_EQ(request.method, "POST");
        // Changes go to the path with a final slash, while the listing above uses the same path
        // without it.
        EXPECT_EQ(request.path(), "/2013-04-01/hostedzone/Z1/rrset/");
        const aws::XmlDocument body = lastBody();
        const aws::XmlNode batch = body.root().child("ChangeBatch");
        EXPECT_FALSE(batch.child("Comment"));
        const auto changes = aws::members(batch, "Changes");
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].childText("Action"), c.action);
        const aws::XmlNode set = changes[0].child("ResourceRecordSet");
        EXPECT_EQ(set.childText("Name"), "www.example.com.");
        EXPECT_EQ(set.childText("Type"), "A");
        EXPECT_EQ(set.childText("TTL"), "300");
        EXPECT_TRUE(set.child("ResourceRecords")) << "an empty list is still sent";
        std::vector<std::string> sent;
        for (const auto& r : aws::members(set, "ResourceRecords")) sent.push_back(r.childText("Value"));
        EXPECT_EQ(sent, c.values) << "values go as given, untrimmed";
        // A set given by its parts has no way to name an alias or an identifier, so neither
        // element may appear in the change.
        EXPECT_FALSE(set.child("AliasTarget"));
        EXPECT_FALSE(set.child("SetIdentifier"));
    }
}

TEST_F(Route53ServiceTest, AnUnknownTypeIsRefusedAndNothingIsSent) {
    // The check is exact: "a" is refused although "A" is a type. "ALIAS" is refused as well,
    // because an alias is a property of a set and not a type.
    for (const char* type : {"a", "unknown", "", "ALIAS"}) {
        SCOPED_TRACE(type);
        try {
            bound_->upsertRecordSet("/hostedzone/Z1", "x.example.", type, 300, {"1"});
            // Records the failure and goes on, so the remaining types are still tried.
            ADD_FAILURE() << "expected the type to be refused";
        } catch (const Route53InvalidRecordType& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid DNS record type: ") + type);
        }
    }
    // Counts over all the types above: the refusal comes from the service itself, before a request
    // is made, which is also why no answer was queued.
    EXPECT_EQ(transport_->requestCount(), 0u);
    // Checks the list against the test: each type that is offered must also be accepted when a set
    // is written.
    for (const std::string& type : Route53Service::recordTypes()) EXPECT_TRUE(Route53Service::isRecordType(type));
    // Fixes the length of the list, so adding or removing a type means changing this number as
    // well.
    EXPECT_EQ(Route53Service::recordTypes().size(), 17u);
}

TEST_F(Route53ServiceTest, AnInvalidChangeBatchReadsItsFirstMessage) {
    // The answer to the deletion. No attempt was lost before it, so the refusal must reach the
    // caller in AWS's own words, without the sentence about other values that the lost edit adds.
    respondWith("InvalidChangeBatch.xml", 400);
    try {
        bound_->deleteRecordSet("/hostedzone/Z1", "www.example.com.", "A", 300, {"192.0.2.9"});
        ADD_FAILURE() << "expected InvalidChangeBatch";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "InvalidChangeBatch");
        EXPECT_EQ(e.message(),
                  "Tried to delete resource record set [name='www.example.com.', type='A'] but the values provided do "
                  "not match the current values");
        // The status and the request id are kept beside code and message, so a caller can still
        // name the request that was refused.
        EXPECT_EQ(e.httpStatus(), 400);
        EXPECT_EQ(e.requestId(), "b25f48e8-84fd-11e6-80d9-574e0c4664cb");
    }
}

TEST_F(Route53ServiceTest, NothingIsSentBeforeAConfiguration) {
    const char* text = "Route 53 service is not configured. Please select a profile and region.";
    // One expected error and one text for all four calls, so reading and changing operations have
    // to fail in the same way.
    const auto expected = Route53ServiceError::notConfigured();
    expectNotConfigured([](const Route53Service& s) { s.listHostedZones(); }, expected, text);
    expectNotConfigured([](const Route53Service& s) { s.listResourceRecordSets("/hostedzone/Z1", 300); }, expected, text);
    expectNotConfigured([](const Route53Service& s) { s.createHostedZone("a.example", false, {}); }, expected, text);
    // The type "bogus" would be refused by itself. Expecting the configuration error here fixes
    // the order of the checks: configuration first, then the type.
    expectNotConfigured([](const Route53Service& s) { s.deleteRecordSet("/hostedzone/Z1", "a.", "bogus", 300, {}); },
                        expected, text);
}

}  // namespace
}  // namespace pelko
