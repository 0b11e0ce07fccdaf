// Namespace-blind lookups, text gathering and trimming on parsed XML.
#include <gtest/gtest.h>

#include "ModelTestFiles.h"
#include "model/XmlNodes.h"

namespace {

// The document mixes a prefixed root, a default namespace and a third namespace on one Note. It
// also has a comment between elements, and a Name holding CDATA, a comment and a processing
// instruction. It includes a whitespace-only element and a lower-case element "notes".
const char* const kDocument = R"(<inv:Invoice xmlns:inv="urn:any" xmlns:cbc="urn:cbc" xmlns="urn:default">
  <cbc:ID>  RE-1 </cbc:ID>
  <Note>erste</Note>
  <!-- comment -->
  <foreign:Note xmlns:foreign="urn:foreign">zweite</foreign:Note>
  <Party>
    <cbc:EndpointID cbc:schemeID=" EM ">a@b.example</cbc:EndpointID>
    <Name>Müller <![CDATA[& Söhne]]><!-- x --><?pi data?> GmbH</Name>
    <Empty>  
	</Empty>
  </Party>
  <notes>lower case</notes>
</inv:Invoice>)";

// FRoot is initialised from FDocument, so FDocument must stay declared first. Each test gets a
// freshly parsed copy.
class XmlNodesTest : public testing::Test {
protected:
    std::unique_ptr<pugi::xml_document> FDocument = ParseXmlText(kDocument);
    pugi::xml_node FRoot = FDocument->document_element();
};

TEST_F(XmlNodesTest, LocalNameDropsThePrefix)
{
    EXPECT_EQ(LocalNameOf("cbc:ID"), "ID");
    EXPECT_EQ(LocalNameOf("ID"), "ID");
    // Only the first prefix is dropped, so "a:b:c" keeps "b:c".
    EXPECT_EQ(LocalNameOf("a:b:c"), "b:c");
    EXPECT_EQ(LocalNameOf(FRoot), "Invoice");
    EXPECT_EQ(LocalNameOf(pugi::xml_node()), "");
}

TEST_F(XmlNodesTest, ChildrenAreFoundByLocalNameInDocumentOrder)
{
    EXPECT_EQ(NodeText(FindChild(FRoot, "Note")), "erste");
    const std::vector<pugi::xml_node> notes = FindChildren(FRoot, "Note");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(NodeText(notes[1]), "zweite");
    // Lookup is case-sensitive: "note" finds neither Note nor "notes". Comment nodes are never
    // matched.
    EXPECT_FALSE(FindChild(FRoot, "note"));
    EXPECT_FALSE(FindChild(FRoot, "comment"));
    // An empty path returns the starting node itself.
    EXPECT_EQ(FindPath(FRoot, {}), FRoot);
    EXPECT_EQ(PathText(FRoot, {"Party", "EndpointID"}), "a@b.example");
    EXPECT_FALSE(FindPath(FRoot, {"Missing", "Name"}));
}

TEST_F(XmlNodesTest, AbsentNodesGiveEmptyResults)
{
    const pugi::xml_node none;
    EXPECT_FALSE(FindChild(none, "ID"));
    EXPECT_TRUE(FindChildren(none, "ID").empty());
    EXPECT_FALSE(FindPath(none, {"ID"}));
    EXPECT_EQ(NodeText(none), "");
    EXPECT_EQ(PathText(none, {"ID"}), "");
    EXPECT_EQ(AttrValue(none, "schemeID"), "");
    EXPECT_FALSE(HasText(none));
}

TEST_F(XmlNodesTest, TextGathersCharacterDataBelowTheNode)
{
    const pugi::xml_node name = FindPath(FRoot, {"Party", "Name"});
    // CDATA content counts as text, while the comment and the processing instruction inside Name
    // add nothing. NodeText keeps surrounding blanks, and PathText trims them.
    EXPECT_EQ(NodeText(name), "Müller & Söhne GmbH");
    EXPECT_EQ(NodeText(FindPath(FRoot, {"ID"})), "  RE-1 ");
    EXPECT_EQ(PathText(FRoot, {"ID"}), "RE-1");
    // Whitespace-only text is kept, and the text between child elements belongs to the parent's text.
    EXPECT_EQ(NodeText(FindPath(FRoot, {"Party", "Empty"})), "  \n\t");
    EXPECT_EQ(PathText(FRoot, {"Party"}), "a@b.example\n    Müller & Söhne GmbH");
}

TEST_F(XmlNodesTest, HasTextNeedsNonBlankText)
{
    EXPECT_TRUE(HasText(FindChild(FRoot, "ID")));
    EXPECT_FALSE(HasText(FindPath(FRoot, {"Party", "Empty"})));
}

TEST_F(XmlNodesTest, AttributesMatchByLocalNameAndAreTrimmed)
{
    const pugi::xml_node endpoint = FindPath(FRoot, {"Party", "EndpointID"});
    EXPECT_EQ(AttrValue(endpoint, "schemeID"), "EM");
    // The attribute's prefix is ignored, its value is trimmed from " EM " to "EM", and the name
    // match is case-sensitive.
    EXPECT_EQ(AttrValue(endpoint, "schemeid"), "");
}

TEST(NodeTextTest, DeeplyNestedTextIsGatheredWithoutExhaustingTheStack)
{
    // With 200000 nested elements, a walk needing a stack frame per level could exhaust the call
    // stack. The test passes only if the text is gathered without that.
    const int depth = 200000;
    std::string text = "<Content>";
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    text += "tief";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    text += "</Content>";
    const auto document = ParseXmlText(text);
    EXPECT_EQ(NodeText(document->document_element()), "tief");
}

TEST(TrimTextTest, RemovesControlCharactersAndBlanksButKeepsOtherText)
{
    // ASCII controls such as \x01 and \x1f are trimmed like blanks. The UTF-8 no-break space is
    // kept at both ends.
    EXPECT_EQ(TrimText(" \t\r\n\x01 Straße \x1f"), "Straße");
    EXPECT_EQ(TrimText("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0");
    EXPECT_EQ(TrimText("   "), "");
    EXPECT_EQ(TrimText(""), "");
}

}  // namespace
