/*
 * These tests fix how XML is read, written and changed in memory. Reading goes from bytes through
 * XmlDocument::parse or tryParse to XmlNode lookups by local name. Writing goes through a chain of
 * XmlWriter calls that finish() closes and returns, and the result is usually parsed again to show
 * that the text survives. The later tests change a parsed document with setText and compare what
 * serialize() gives. Failures are part of the contract too: the reader and writer throw
 * AwsClientError, tryParse returns an empty document, and setText throws std::invalid_argument.
 */
#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Xml.h"
#include "Pelko/aws/XmlWriter.h"

#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace pelko::aws;

namespace {

// One reservation holds two instances, and only the first has a tagSet, so a missing container can
// be told from a present one. The indentation puts blank text between the elements, which the
// child and sibling counts below must not include.
const char* const kDescribeInstances = R"(<?xml version="1.0" encoding="UTF-8"?>
<DescribeInstancesResponse xmlns="http://ec2.amazonaws.com/doc/2016-11-15/">
    <requestId>8f7724cf-496f-496e-8fe3-example</requestId>
    <reservationSet>
        <item>
            <reservationId>r-1</reservationId>
            <instancesSet>
                <item>
                    <instanceId>i-1</instanceId>
                    <instanceState><code>16</code><name>running</name></instanceState>
                    <tagSet>
                        <item><key>Name</key><value>web &amp; api &lt;1&gt;</value></item>
                        <item><key>Empty</key><value/></item>
                        <item><key>Blank</key><value> </value></item>
                    </tagSet>
                </item>
                <item>
                    <instanceId>i-2</instanceId>
                    <instanceState><code>80</code><name>stopped</name></instanceState>
                </item>
            </instancesSet>
        </item>
    </reservationSet>
</DescribeInstancesResponse>)";

}  // namespace

TEST(XmlDocumentTest, NavigatesByLocalNameIgnoringNamespaces) {
    XmlDocument doc = XmlDocument::parse(kDescribeInstances);
    ASSERT_FALSE(doc.empty());
    XmlNode root = doc.root();
    EXPECT_EQ(root.name(), "DescribeInstancesResponse");
    EXPECT_EQ(root.childText("requestId"), "8f7724cf-496f-496e-8fe3-example");

    // list() steps through the wrapper element and returns the matching children inside it, so
    // "reservationSet" plus "item" gives the one reservation and not the instance or tag items
    // nested deeper.
    std::vector<XmlNode> reservations = root.list("reservationSet", "item");
    ASSERT_EQ(reservations.size(), 1u);
    std::vector<XmlNode> instances = reservations[0].list("instancesSet", "item");
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(instances[0].childText("instanceId"), "i-1");
    EXPECT_EQ(instances[1].child("instanceState").childText("name"), "stopped");

    std::vector<XmlNode> tags = instances[0].list("tagSet", "item");
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0].childText("value"), "web & api <1>");
    // Present but empty, and a value that is only a space, both survive blank-stripping.
    EXPECT_EQ(tags[1].optionalChildText("value"), std::optional<std::string>(""));
    EXPECT_EQ(tags[2].childText("value"), " ");
    // The second instance has no tagSet: optionalChildText reports that as nullopt, while list()
    // gives the same empty vector as it would for an empty set.
    EXPECT_EQ(instances[1].optionalChildText("tagSet"), std::nullopt);
    EXPECT_TRUE(instances[1].list("tagSet", "item").empty());

    // find() searches all descendants and returns the first in document order, here the state name
    // of i-1. Started from the second instance it stays inside that subtree and gives 80, not the
    // 16 that comes earlier in the document.
    EXPECT_EQ(root.find("name").text(), "running");
    EXPECT_EQ(instances[1].find("code").text(), "80");
    EXPECT_FALSE(root.find("DescribeInstancesResponse").valid()) << "find() must not return the node itself";

    XmlNode first = root.firstChildElement();
    EXPECT_EQ(first.name(), "requestId");
    EXPECT_EQ(first.nextSiblingElement().name(), "reservationSet");
    // The root has two element children, so the second step past requestId runs off the end and
    // yields an invalid node, not blank text.
    EXPECT_FALSE(first.nextSiblingElement().nextSiblingElement().valid());
    EXPECT_EQ(root.children().size(), 2u);
    EXPECT_EQ(root.children("reservationSet").size(), 1u);
}

TEST(XmlDocumentTest, TextConcatenatesDescendantsCdataAndReferences) {
    // The prefix stands on the root, on one child and on one attribute, and every lookup below
    // leaves it out.
    XmlDocument doc = XmlDocument::parse(
        "<a:Root xmlns:a=\"urn:x\"><a:Policy><![CDATA[{\"k\": \"<v>\"}]]></a:Policy>"
        "<Mixed>one<b>two</b>three&#x20AC;</Mixed><E attr=\"x &amp; y\" a:ns=\"z\"/></a:Root>");
    XmlNode root = doc.root();
    EXPECT_EQ(root.name(), "Root");
    EXPECT_EQ(root.childText("Policy"), "{\"k\": \"<v>\"}");
    // Text is joined in document order through the nested element: "one", "two", "three", then the
    // reference U+20AC, which is the three bytes E2 82 AC in UTF-8.
    EXPECT_EQ(root.childText("Mixed"), "onetwothree\xE2\x82\xAC");
    EXPECT_EQ(root.child("E").attribute("attr"), std::optional<std::string>("x & y"));
    EXPECT_EQ(root.child("E").attribute("ns"), std::optional<std::string>("z"));
    EXPECT_EQ(root.child("E").attribute("missing"), std::nullopt);
}

TEST(XmlDocumentTest, InvalidNodesAnswerEmpty) {
    // A default-constructed node is what a failed lookup amounts to. Since each accessor answers
    // with an empty value, lookups can be chained and only the last result checked.
    XmlNode none;
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.text(), "");
    EXPECT_FALSE(none.child("x").valid());
    EXPECT_TRUE(none.children().empty());
    EXPECT_TRUE(none.list("a", "b").empty());
    EXPECT_FALSE(none.find("x").valid());
    EXPECT_EQ(none.optionalChildText("x"), std::nullopt);
    EXPECT_EQ(none.attribute("x"), std::nullopt);
    EXPECT_FALSE(XmlDocument().root().valid());
}

TEST(XmlDocumentTest, RejectsMalformedInput) {
    const std::vector<std::string> cases = {
        "",
        "   ",
        "not xml at all",
        "<Root><Unclosed></Root>",
        "<Root>",
        "<Root/><Second/>",
        "<Root attr=noquotes/>",
        "<Root>&undefined;</Root>",
        "{\"__type\":\"json\"}",
    };
    for (const std::string& bytes : cases) {
        // Both entry points get the same bytes: parse() must throw with kind parse, and tryParse()
        // must turn that failure into an empty document. ADD_FAILURE records the missing exception
        // without stopping the loop, so the remaining cases still run.
        try {
            XmlDocument::parse(bytes);
            ADD_FAILURE() << "expected a parse error for: " << bytes;
        } catch (const AwsClientError& e) {
            EXPECT_EQ(e.kind(), AwsClientError::Kind::parse) << bytes;
        }
        EXPECT_TRUE(XmlDocument::tryParse(bytes).empty()) << bytes;
    }
}

TEST(XmlDocumentTest, NeverLoadsExternalEntitiesOrExpandsDeclaredOnes) {
    pelko::test::TempHome home;
    const std::string secretPath = home.path() + "/secret.txt";
    // The file has to exist with a known marker, otherwise a reader that did follow the reference
    // would find nothing and the test would pass for the wrong reason.
    pelko::test::writeFile(secretPath, "TOP-SECRET-CONTENT");

    const std::vector<std::string> cases = {
        // Classic XXE: an external general entity naming a local file.
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file://" + secretPath + "\">]><r>&x;</r>",
        // External parameter entity.
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY % p SYSTEM \"file://" + secretPath + "\"> %p;]><r/>",
        // External DTD.
        "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"file://" + secretPath + "\"><r/>",
        // Entity expansion bomb.
        "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r>&c;</r>",
    };
    for (const std::string& bytes : cases) {
        XmlDocument doc = XmlDocument::tryParse(bytes);
        // Refusal is what is expected, so this branch runs only when a document was accepted. It
        // then tells whether file content or expanded entities also reached the text; the last
        // case would expand to 10 x 10 x 10 = 1000 letters.
        if (!doc.empty()) {
            EXPECT_EQ(doc.root().text().find("TOP-SECRET"), std::string::npos) << bytes;
            EXPECT_EQ(doc.root().text().find("aaaa"), std::string::npos) << bytes;
        }
        EXPECT_TRUE(doc.empty()) << "documents with a DOCTYPE are refused: " << bytes;
    }
}

TEST(XmlWriterTest, EscapesTextAndAttributes) {
    XmlWriter w("Tagging", "http://s3.amazonaws.com/doc/2006-03-01/");
    // element() writes a complete leaf and leaves the level unchanged, so the two end() calls
    // close Tag and then TagSet, and Obj becomes a child of the root.
    w.start("TagSet").start("Tag").element("Key", "a&b<c>d\"e'f").element("Value", "line1\nline2\r\tend").end().end();
    w.start("Obj").attribute("note", "x\"y\n<z>").end();
    std::string xml = w.finish();

    // A carriage return is written as a reference because an XML reader turns a literal one into a
    // line feed. In an attribute a literal line feed would be read back as a space, so there it
    // becomes a reference too, while in element text it can stay as it is.
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "<Tagging xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"><TagSet><Tag>"
              "<Key>a&amp;b&lt;c&gt;d&quot;e&apos;f</Key><Value>line1\nline2&#xD;\tend</Value>"
              "</Tag></TagSet><Obj note=\"x&quot;y&#xA;&lt;z&gt;\"/></Tagging>");

    // What goes in comes back out of a reader byte for byte.
    XmlDocument doc = XmlDocument::parse(xml);
    XmlNode root = doc.root();
    XmlNode tag = root.child("TagSet").child("Tag");
    EXPECT_EQ(tag.childText("Key"), "a&b<c>d\"e'f");
    EXPECT_EQ(tag.childText("Value"), "line1\nline2\r\tend");
    EXPECT_EQ(root.child("Obj").attribute("note"), std::optional<std::string>("x\"y\n<z>"));
}

TEST(XmlWriterTest, KeepsUtf8AndRefusesCharactersXmlCannotCarry) {
    // Multi-byte sequences, two bytes for the accented letter and four for the emoji, pass through
    // unchanged and are not turned into character references.
    EXPECT_EQ(xmlEscape("caf\xC3\xA9 \xF0\x9F\x98\x80"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_THROW(xmlEscape(std::string("a\x01z")), AwsClientError);
    XmlWriter w("Delete");
    // XML 1.0 allows only tab, line feed and carriage return below 0x20, and not even a reference
    // can carry the others, so the writer has to throw instead of escaping.
    EXPECT_THROW(w.element("Key", std::string("bad\x1f")), AwsClientError);
}

TEST(XmlWriterTest, ClosesOpenElementsAndWritesEmptyRoot) {
    EXPECT_EQ(XmlWriter("Empty").finish(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Empty/>");
    XmlWriter w("Root");
    w.start("A").start("B").element("C", "1");
    // Root, A and B are still open here; finish() closes them from the innermost outwards.
    EXPECT_EQ(w.finish(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root><A><B><C>1</C></B></A></Root>");
}

// XML is written in two forms: the request bodies' (XmlWriter, xmlEscape: both quotes escaped,
// references in hex, a text XML cannot carry refused) and serialize()'s, which writes what libxml2
// writes (the delimiting quote only, references in decimal). Each text as an element's and as an
// attribute's, in both; each reads back as the text.
TEST(XmlEscapeTest, RequestBodiesAndSerializeEachWriteTheirOwnForm) {
    // Each row holds one text and its four expected spellings: as element text and as an attribute
    // value, first from the writer and then from serialize().
    struct Case {
        const char* name;
        std::string text;
        std::string requestText, requestAttribute, serializedText, serializedAttribute;
    };
    const Case cases[] = {
        {"markup", "a&b<c>d", "a&amp;b&lt;c&gt;d", "a&amp;b&lt;c&gt;d", "a&amp;b&lt;c&gt;d", "a&amp;b&lt;c&gt;d"},
        {"double quote", "say \"hi\"", "say &quot;hi&quot;", "say &quot;hi&quot;", "say \"hi\"", "say &quot;hi&quot;"},
        {"apostrophe", "it's", "it&apos;s", "it&apos;s", "it's", "it's"},
        {"carriage return", "a\rb", "a&#xD;b", "a&#xD;b", "a&#13;b", "a&#13;b"},
        {"line feed", "a\nb", "a\nb", "a&#xA;b", "a\nb", "a&#10;b"},
        {"tab", "a\tb", "a\tb", "a&#x9;b", "a\tb", "a&#9;b"},
        {"UTF-8", "caf\xc3\xa9 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xf0\x9f\x98\x80",
         "caf\xc3\xa9 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xf0\x9f\x98\x80"},
    };
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlWriter writer("r");
        writer.attribute("a", c.text).element("e", c.text);
        const std::string written = writer.finish();
        EXPECT_EQ(written, declaration + "<r a=\"" + c.requestAttribute + "\"><e>" + c.requestText + "</e></r>");
        EXPECT_EQ(xmlEscape(c.text), c.requestText);
        // The writer's output is parsed first, so the references become characters again before
        // serialize() spells them its own way: "a&#xD;b" is read as a, carriage return, b and
        // written as "a&#13;b".
        const std::string serialized = XmlDocument::parse(written).serialize();
        EXPECT_EQ(serialized,
                  declaration + "\n<r a=\"" + c.serializedAttribute + "\"><e>" + c.serializedText + "</e></r>\n");
        const XmlDocument back = XmlDocument::parse(serialized);
        EXPECT_EQ(back.root().childText("e"), c.text);
        EXPECT_EQ(back.root().attribute("a"), std::optional<std::string>(c.text));
    }
    // What XML cannot carry: refused in a request body; serialize() never meets it, since neither
    // the reader nor setText takes it.
    for (const std::string text : {"a\x01z", "\x1f", "\xef\xbf\xbe", "\xed\xa0\x80"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(XmlWriter("r").element("e", text), AwsClientError);
        EXPECT_THROW(XmlWriter("r").attribute("a", text), AwsClientError);
        // With the refusal switched off the text comes back unchanged, control character,
        // noncharacter or surrogate bytes included, so the caller then answers for what it does
        // with it.
        EXPECT_EQ(xmlEscape(text, {.refuseWhatXmlCannotCarry = false}), text);
        EXPECT_TRUE(XmlDocument::tryParse("<r>" + text + "</r>").empty());
    }
}

namespace pelko::aws {
namespace {

TEST(XmlDocumentTest, SetTextChangesOneElementAndSerializesTheRestAsReceived) {
    XmlDocument doc = XmlDocument::parse(
        "<?xml version=\"1.0\"?><a:Root xmlns:a=\"urn:a\" xmlns=\"urn:d\"><Flag>true</Flag>"
        "<Inner><Flag>true</Flag></Inner><Other at=\"1\">x &amp; y</Other></a:Root>");
    // child() looks at direct children only, so the Flag inside Inner has to keep its value.
    doc.setText(doc.root().child("Flag"), "<b>&");
    const XmlDocument back = XmlDocument::parse(doc.serialize());
    EXPECT_EQ(back.root().childText("Flag"), "<b>&");  // text, never markup
    EXPECT_EQ(back.root().child("Inner").childText("Flag"), "true");
    EXPECT_EQ(back.root().childText("Other"), "x & y");
    EXPECT_EQ(back.root().child("Other").attribute("at"), "1");
    const std::string bytes = doc.serialize();
    // The prefix and both namespace declarations must survive in the root's start tag, since
    // dropping one would change which namespace the elements belong to.
    EXPECT_NE(bytes.find("<a:Root xmlns:a=\"urn:a\" xmlns=\"urn:d\">"), std::string::npos) << bytes;

    // setText refuses an invalid node, a text XML cannot carry, and a node that belongs to another
    // document, each with std::invalid_argument.
    EXPECT_THROW(doc.setText(XmlNode(), "x"), std::invalid_argument);
    EXPECT_THROW(doc.setText(doc.root().child("Flag"), std::string("\x01", 1)), std::invalid_argument);
    const XmlDocument other = XmlDocument::parse("<Flag/>");
    EXPECT_THROW(doc.setText(other.root(), "x"), std::invalid_argument);
}

}  // namespace
}  // namespace pelko::aws

TEST(XmlDocumentTest, SetTextThenSerializeWritesTheExactBytes) {
    XmlDocument doc = XmlDocument::parse(
        "<?xml version=\"1.0\"?>\n<!--c--><a:R xmlns:a=\"urn:a\" x=\"1\" xmlns=\"urn:d\"><V>old<b/></V><E></E>"
        "<W>keep</W></a:R>");
    // Copying a document does not copy its tree, so the changes made through doc below must show
    // in this const copy as well.
    const XmlDocument copy = doc;
    // Taken before setText removes it from the tree; the handle has to stay usable afterwards.
    const XmlNode oldChild = doc.root().child("V").child("b");
    // The new text replaces all of V's content, both "old" and the b element.
    doc.setText(doc.root().child("V"), "new\r\n<&>\"");
    doc.setText(doc.root().child("W"), "");
    // Not everything comes back as it was received: the declaration gains an encoding, the comment
    // before the root is gone, namespace declarations come ahead of the attribute, and E collapses
    // to the short form, as does W once its text is empty.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a:R xmlns:a=\"urn:a\" xmlns=\"urn:d\" x=\"1\">"
        "<V>new&#13;\n&lt;&amp;&gt;\"</V><E/><W/></a:R>\n";
    EXPECT_EQ(doc.serialize(), expected);
    EXPECT_EQ(copy.serialize(), expected) << "every copy of the document sees the change";
    EXPECT_EQ(copy.root().childText("V"), "new\r\n<&>\"");
    EXPECT_EQ(XmlDocument::parse(expected).root().childText("V"), "new\r\n<&>\"");
    // A node taken before the change still answers, though no longer part of the tree.
    EXPECT_EQ(oldChild.name(), "b");
    EXPECT_FALSE(doc.root().child("V").child("b").valid());
}
