// Our XML reader against libxml2, read with the options XmlDocument used when it was built on it:
// for every recorded answer and a table of small tricky documents both build the same tree, and
// both refuse the same malformed documents.

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Xml.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

using namespace pelko::aws;

namespace {

struct LibxmlDoc {
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> doc{nullptr, xmlFreeDoc};
};

void stopOnDoctype(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    *static_cast<bool*>(ctxt->_private) = true;
    xmlStopParser(ctxt);
}

// libxml2 as XmlDocument used it: no DOCTYPE, well-formed, a root element; null when refused.
xmlDocPtr libxmlRead(const std::string& bytes) {
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    bool sawDoctype = false;
    ctxt->_private = &sawDoctype;
    ctxt->sax->internalSubset = stopOnDoctype;
    ctxt->sax->externalSubset = stopOnDoctype;
    const int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOCDATA | XML_PARSE_COMPACT |
                        XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options);
    const bool wellFormed = ctxt->wellFormed != 0;
    xmlFreeParserCtxt(ctxt);
    if (doc && (sawDoctype || !wellFormed || !xmlDocGetRootElement(doc))) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    return doc;
}

// Our tree keeps no comments or processing instructions: take them out of libxml2's too.
void dropCommentsAndPIs(xmlNodePtr first) {
    for (xmlNodePtr n = first; n;) {
        xmlNodePtr next = n->next;
        if (n->type == XML_COMMENT_NODE || n->type == XML_PI_NODE) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        } else if (n->type == XML_ELEMENT_NODE) {
            dropCommentsAndPIs(n->children);
        }
        n = next;
    }
}

std::string libxmlSerialize(xmlDocPtr doc) {
    dropCommentsAndPIs(doc->children);
    doc->standalone = -1;
    xmlChar* bytes = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &bytes, &size, "UTF-8");
    std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
    xmlFree(bytes);
    return out;
}

std::string libxmlText(xmlNodePtr node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string out = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return out;
}

// Element by element through XmlNode's interface: names, texts, attributes and order.
void compareElements(xmlNodePtr theirs, const XmlNode& ours, const std::string& where) {
    ASSERT_TRUE(ours.valid()) << where;
    ASSERT_EQ(ours.name(), reinterpret_cast<const char*>(theirs->name)) << where;
    EXPECT_EQ(ours.text(), libxmlText(theirs)) << where;
    EXPECT_EQ(ours.attribute("xmlns"), std::nullopt) << where;
    for (xmlAttrPtr a = theirs->properties; a; a = a->next) {
        EXPECT_EQ(ours.attribute(reinterpret_cast<const char*>(a->name)), libxmlText(reinterpret_cast<xmlNodePtr>(a)))
            << where << " @" << a->name;
    }
    XmlNode child = ours.firstChildElement();
    for (xmlNodePtr c = theirs->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        compareElements(c, child, where + "/" + reinterpret_cast<const char*>(c->name));
        child = child.nextSiblingElement();
    }
    EXPECT_FALSE(child.valid()) << where << ": an element libxml2 does not have: " << child.name();
}

void expectSameTree(const std::string& bytes, const std::string& label) {
    SCOPED_TRACE(label);
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> theirs(libxmlRead(bytes), xmlFreeDoc);
    ASSERT_TRUE(theirs) << "libxml2 refuses it";
    XmlDocument ours;
    try {
        ours = XmlDocument::parse(bytes);
    } catch (const AwsClientError& e) {
        FAIL() << "we refuse it: " << e.what();
    }
    compareElements(xmlDocGetRootElement(theirs.get()), ours.root(), "");
    // The whole tree, texts between elements included, byte for byte.
    EXPECT_EQ(ours.serialize(), libxmlSerialize(theirs.get()));
}

void expectBothRefuse(const std::string& bytes, const std::string& label) {
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> theirs(libxmlRead(bytes), xmlFreeDoc);
    EXPECT_FALSE(theirs) << "libxml2 accepts " << label;
    try {
        XmlDocument::parse(bytes);
        ADD_FAILURE() << "we accept " << label;
    } catch (const AwsClientError& e) {
        EXPECT_EQ(e.kind(), AwsClientError::Kind::parse) << label;
    }
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<e>";
    for (int i = 0; i < depth; ++i) s += "</e>";
    return s;
}

}  // namespace

TEST(XmlReaderDifferentialTest, EveryRecordedAnswerReadsAsLibxml2ReadsIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PELKO_FIXTURES_DIR)) {
        if (entry.path().extension() != ".xml") continue;
        ++files;
        const std::string bytes = readFile(entry.path());
        if (!std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)>(libxmlRead(bytes), xmlFreeDoc)) {
            expectBothRefuse(bytes, entry.path().string());
        } else {
            expectSameTree(bytes, entry.path().string());
        }
    }
    EXPECT_GT(files, 0) << "no fixtures found under " << PELKO_FIXTURES_DIR;
}

TEST(XmlReaderDifferentialTest, TrickyDocumentsReadAsLibxml2ReadsThem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"predefined entities", "<a>&lt;&gt;&amp;&apos;&quot;</a>"},
        {"character references", "<a>&#65;&#x42;&#x20ac;&#128512;&#13;&#9;&#10;&#0065;</a>"},
        {"cdata", "<a><![CDATA[<x>&amp; ]] > ]]></a>"},
        {"cdata between texts", "<a>x<![CDATA[ y ]]>z<b/><![CDATA[\r\n]]></a>"},
        {"comments everywhere", "<!--c--><a><!-- in --><b/><!--x--></a><!--after-->\n"},
        {"processing instructions", "<?xml version=\"1.0\"?>\n<?pi data?><a><?target x?><b>t</b></a><?end?>"},
        {"declaration with everything",
         "<?xml version = '1.0' encoding = 'utf-8' standalone = 'yes' ?><a>1</a>"},
        {"crlf", "<a>\r\n  <b>x\r\ny\rz\r</b>\r\n  <c>\r\n</c>\r\n</a>\r\n"},
        {"namespaces and prefixes",
         "<p:a xmlns:p=\"urn:p\" xmlns=\"urn:d\"><p:b p:one=\"1\" two=\"2\">t</p:b><c xmlns=\"urn:o\"/></p:a>"},
        {"xml prefix", "<a xml:lang=\"en\" xml:space=\"default\">x</a>"},
        {"blank element", "<a> </a>"},
        {"blank between elements", "<a>  <b/>  <c>\n</c><d>\t \n</d>\n</a>"},
        {"blank after a comment", "<a><!--c--> </a>"},
        {"blank before a comment", "<a> <!--c--></a>"},
        {"blank after text and element", "<a>x<b/> </a>"},
        {"blank before an element then text", "<a> <b/>x</a>"},
        {"blank between elements only", "<a><b/> <c/></a>"},
        {"blank next to cdata", "<a><![CDATA[x]]> <b/> </a>"},
        {"xml:space preserve", "<a xml:space=\"preserve\"> <b> <c/> </b> </a>"},
        {"blank by reference", "<a>&#32;<b/>&#x20; </a>"},
        {"blank around an entity", "<a> &amp; </a>"},
        {"attributes with tabs and line ends",
         "<a v=\"x\ty\nz\r\nw\rv\" r=\"&#9;&#10;&#13;\" q='\"' s=\"&lt;&amp;&gt;&apos;\" e=\"\"/>"},
        {"mixed content", "<a>one<b>two</b>three<c/>four</a>"},
        {"byte order mark", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>b</a>"},
        {"byte order mark without declaration", "\xEF\xBB\xBF<a>b</a>"},
        {"non-ASCII names and text", "<\xC3\xA9l \xC3\xBC=\"\xC3\xBC\">\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80</\xC3\xA9l>"},
        {"greater-than and brackets in text", "<a>x &gt; y > z ]] ]&gt; ]</a>"},
        {"blanks inside tags", "<a  x = \"1\"\n\ty='2'  ><b\n/></a\n>"},
        {"names with dots, dashes and digits", "<a.b-c_d1 x.y-z=\"1\"><_x/></a.b-c_d1>"},
        {"empty root", "<a/>"},
        {"empty element written out", "<a><b></b></a>"},
        // A name seen before is recognised by its bytes: names that share first bytes, that are
        // prefixes of each other or differ from one by a colon or a non-ASCII byte must each read
        // as themselves.
        {"names that repeat and share their first bytes",
         "<e><entry><key>k</key><value>v</value></entry><entry><key>l</key><keys>m</keys><k/>"
         "<value2>w</value2><value>x</value><Entry/><entry a=\"1\"/><entry/></entry></e>"},
        {"a name seen before, then longer by a colon or a non-ASCII byte",
         "<r><p>1</p><p:q xmlns:p=\"urn:p\">2</p:q><p\xC3\xA9>3</p\xC3\xA9><p>4</p><p\xC2\xB7>5</p\xC2\xB7></r>"},
    };
    for (const auto& [label, bytes] : cases) expectSameTree(bytes, label);
}

// Texts and attribute values are decoded in place sixteen bytes at a time, the decoded text trailing
// the undecoded by what the references before saved: every length of plain run between references,
// at every distance behind, and runs of sixteen or more without any, must come out as libxml2 reads them.
TEST(XmlReaderDifferentialTest, ReferencesAmongPlainRunsOfEveryLengthReadAsLibxml2ReadsThem) {
    const char* const references[] = {"&quot;", "&amp;", "&lt;", "&gt;", "&apos;", "&#x41;", "&#233;", "\r\n", "\r"};
    for (std::size_t run = 0; run <= 40; ++run) {
        for (std::size_t r = 0; r < std::size(references); ++r) {
            std::string text;
            for (std::size_t n = 0; n < 6; ++n) {
                // Runs of run, run+1, ... bytes, so that each reference starts at another offset.
                for (std::size_t i = 0; i < run + n; ++i) text += static_cast<char>('a' + (i + n) % 26);
                text += references[(r + n) % std::size(references)];
            }
            const std::string document = "<r a=\"" + text + "\" b='\t" + std::string(run, 'z') + "\n'><t>" + text +
                                         "</t><u>" + std::string(run, 'p') + "</u><v>&quot;" + std::string(run, 'q') + "</v></r>";
            expectSameTree(document, "runs of " + std::to_string(run) + " around " + references[r]);
        }
        // A policy: its quotes many and close together, the decoded text soon trailing by more than a
        // block, then runs of every length from this one on between them, a '&' of another kind among.
        std::string policy;
        for (std::size_t k = 0; k < 30; ++k) {
            policy += std::string((run + k) % 21, static_cast<char>('a' + k % 26));
            policy += k % 11 == 10 ? "&amp;" : "&quot;";
        }
        expectSameTree("<r><p>" + policy + "</p><q a=\"" + policy + "\"/></r>", "a policy from runs of " + std::to_string(run));
    }
}

// The whole answer is looked over a block at a time before it is read (forbidden characters, the
// first "]]>", whether any reference, carriage return or non-ASCII byte occurs), then its texts are
// read up to their end or first reference: each such byte must be seen wherever it stands, in a
// block, across two of them or in the bytes after the last.
TEST(XmlReaderDifferentialTest, EveryByteTheReaderLooksForIsSeenAtEveryOffset) {
    const std::vector<std::string> read = {"\r", "\r\n", "&amp;", "&quot;", "\xC3\xA9", "\xE2\x82\xAC", "]", "]]", "<i/>"};
    const std::vector<std::string> refused = {"\x01", "\x1F", "\xEF\xBF\xBE", "\xEF\xBF\xBF", "]]>", "\xFF", "&"};
    const std::string first(101, 'x');
    const std::string second(77, 'y');
    for (std::size_t at = 0; at <= first.size() + second.size(); ++at) {
        const auto document = [&](const std::string& piece) {
            std::string a = first, b = second;
            if (at <= a.size()) a.insert(at, piece);
            else b.insert(at - a.size() - 1, piece);
            return "<r>\n  <a>" + a + "</a>\n  <b>" + b + "</b>\n</r>";
        };
        for (const std::string& piece : read) expectSameTree(document(piece), "read at " + std::to_string(at));
        for (const std::string& piece : refused) expectBothRefuse(document(piece), "refused at " + std::to_string(at));
    }
}

// End tags are matched against their start tag's name a word at a time: a name that differs in any
// one byte, at any length, is refused; the same name reads.
TEST(XmlReaderDifferentialTest, AnEndTagDifferingInAnyByteOfItsNameIsRefused) {
    for (std::size_t length = 1; length <= 24; ++length) {
        std::string name;
        for (std::size_t i = 0; i < length; ++i) name += static_cast<char>('a' + i % 26);
        expectSameTree("<" + name + ">x</" + name + ">", name);
        for (std::size_t at = 0; at < length; ++at) {
            std::string other = name;
            other[at] = 'Z';
            expectBothRefuse("<" + name + ">x</" + other + ">", name + " closed by " + other);
        }
    }
}

TEST(XmlReaderDifferentialTest, MalformedDocumentsAreRefusedByBoth) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"mismatched tags", "<a></b>"},
        {"crossed tags", "<a><b></a></b>"},
        {"end tag longer than the start tag", "<a></ab>"},
        {"two roots", "<a/><b/>"},
        {"text after the root", "<a/>text"},
        {"text before the root", "x<a/>"},
        {"no root", "<!--only a comment-->"},
        {"undefined entity", "<a>&bogus;</a>"},
        {"bare ampersand", "<a>&</a>"},
        {"ampersand then a blank", "<a>fish & chips</a>"},
        {"unterminated reference", "<a>&amp</a>"},
        {"empty character reference", "<a>&#;</a>"},
        {"character reference to NUL", "<a>&#0;</a>"},
        {"character reference to a control", "<a>&#x1;</a>"},
        {"character reference to a surrogate", "<a>&#xD800;</a>"},
        {"character reference to U+FFFE", "<a>&#xFFFE;</a>"},
        {"character reference beyond Unicode", "<a>&#x110000;</a>"},
        {"huge character reference", "<a>&#99999999999999999999;</a>"},
        {"less-than in an attribute", "<a x=\"<\"/>"},
        {"duplicate attribute", "<a x=\"1\" x=\"2\"/>"},
        {"a name seen before, then the same bytes with a forbidden one after",
         "<r><ab>1</ab><ab\xC3\x97>2</ab\xC3\x97></r>"},
        {"unquoted attribute", "<a x=1/>"},
        {"attribute without a value", "<a x/>"},
        {"attributes not separated", "<a x=\"1\"y=\"2\"/>"},
        {"invalid UTF-8", "<a>\xFF</a>"},
        {"truncated UTF-8", "<a>\xC3</a>"},
        {"encoded surrogate", "<a>\xED\xA0\x80</a>"},
        {"control character", std::string("<a>\x01</a>")},
        {"NUL", std::string("<a>\0</a>", 8)},
        {"U+FFFF", "<a>\xEF\xBF\xBF</a>"},
        {"control character in an attribute", "<a x=\"\x1b\"/>"},
        {"CDATA end in text", "<a>]]></a>"},
        {"doctype", "<!DOCTYPE a><a/>"},
        {"doctype with a subset", "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>"},
        {"unclosed comment", "<a><!-- x </a>"},
        {"double dash in a comment", "<a><!-- a -- b --></a>"},
        {"unclosed CDATA", "<a><![CDATA[ x </a>"},
        {"unclosed processing instruction", "<a><?pi x </a>"},
        {"declaration not at the start", " <?xml version=\"1.0\"?><a/>"},
        {"declaration after the root", "<a/><?xml version=\"1.0\"?>"},
        {"declaration inside", "<a><?xml version=\"1.0\"?></a>"},
        {"declaration without a version", "<?xml encoding=\"UTF-8\"?><a/>"},
        {"bad standalone", "<?xml version=\"1.0\" standalone=\"maybe\"?><a/>"},
        {"name starting with a digit", "<1a/>"},
        {"name starting with a dash", "<-a/>"},
        {"blank before the name", "< a/>"},
        {"unclosed start tag", "<a"},
        {"unclosed end tag", "<a></a"},
        {"empty", ""},
        {"only blanks", " \n\t"},
        {"depth 258", nested(258)},
        {"depth 300", nested(300)},
    };
    for (const auto& [label, bytes] : cases) expectBothRefuse(bytes, label);

    // A document cut short anywhere is no document.
    const std::string whole =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--c--><r xmlns=\"urn:x\" a=\"1&amp;\"><?pi?>"
        "<b>t&#x20AC;&lt;</b><c/><![CDATA[d]]>\xC3\xA9</r>";
    expectSameTree(whole, "the whole document");
    for (std::size_t n = 0; n < whole.size(); ++n) expectBothRefuse(whole.substr(0, n), "cut at " + std::to_string(n));
}

TEST(XmlReaderDifferentialTest, DepthUpToTheLimitReads) {
    expectSameTree(nested(256), "depth 256");
}

// Where libxml2 departs from XML 1.0 on something AWS does not send, we follow XML 1.0.
TEST(XmlReaderDifferentialTest, WhereLibxml2DepartsFromXml10WeFollowXml10) {
    // libxml2 lets 257 elements nest (its check comes one element late); 256 is our limit.
    EXPECT_THROW(XmlDocument::parse(nested(257)), AwsClientError);
    // Blanks before a CR LF in an element of blanks only: libxml2 judges the run in two pieces and
    // drops the first; it is one text.
    EXPECT_EQ(XmlDocument::parse("<a><d>\t \r\n</d></a>").root().childText("d"), "\t \n");
    // Encodings other than UTF-8 (libxml2 converts some): the bytes are read as UTF-8 or not at all.
    EXPECT_TRUE(XmlDocument::tryParse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>").empty());
    EXPECT_TRUE(XmlDocument::tryParse("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>").empty());
    EXPECT_FALSE(XmlDocument::tryParse("<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>").empty());
    // A prefix no declaration binds: libxml2 keeps "p:a" as the name; the local name is "a".
    const XmlDocument undeclared = XmlDocument::parse("<p:a q:x=\"1\"/>");
    EXPECT_EQ(undeclared.root().name(), "a");
    EXPECT_EQ(undeclared.root().attribute("x"), "1");
}
