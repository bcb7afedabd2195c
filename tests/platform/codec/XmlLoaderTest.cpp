/*
 * Loads XML text into pugixml documents, then looks at the nodes or prints them back. Failures
 * come back as an empty result with an error text, so a test asserts the document before it
 * follows its nodes. Copies are edited and compared as printed text.
 */
#include <gtest/gtest.h>

#include "platform/core/XmlLoader.h"

using namespace platform::core;

namespace {

TEST(XmlLoader, ByteOrderMarkCommentsAndCdata) {
  std::string text =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<!-- the catalogue -->\n"
      "<root><menu name=\"\xE5\xAE\x9E\xE9\xAA\x8C\" ename=\"Lab\">\n"
      "  <!-- an item -->\n"
      "  <free id=\"1\" ename=\"  Box\"/>\n"
      "  <text><![CDATA[a < b & c]]></text>\n"
      "</menu></root>";
  std::string error;
  auto doc = xml::load(text, &error);
  ASSERT_TRUE(doc) << error;
  pugi::xml_node menu = doc->child("root").child("menu");
  EXPECT_STREQ(menu.attribute("name").value(), "\xE5\xAE\x9E\xE9\xAA\x8C");
  // Comments are left out: the menu's children are its elements.
  int children = 0;
  for (pugi::xml_node n : menu.children()) {
    EXPECT_EQ(n.type(), pugi::node_element);
    ++children;
  }
  // The line breaks and indentation between the elements must not become text nodes either, or the
  // count would exceed two.
  EXPECT_EQ(children, 2);
  EXPECT_STREQ(menu.child("free").attribute("ename").value(), "  Box");
  EXPECT_STREQ(menu.child("text").text().get(), "a < b & c");
}

TEST(XmlLoader, BadTextIsAnError) {
  // A document needs a root element, so a lone byte order mark, plain text and a lone comment fail
  // like unbalanced tags do.
  const char* cases[] = {"", "\xEF\xBB\xBF", "<root>", "<a></b>", "just text", "<!-- only a comment -->"};
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(xml::load(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  EXPECT_FALSE(xml::loadFile("/nonexistent/conf.xml"));
}

TEST(XmlLoader, CopiesAreSeparate) {
  auto doc = xml::load("<root><menu><free id=\"1\"/><free id=\"2\"/></menu></root>");
  ASSERT_TRUE(doc);
  auto a = xml::copy(*doc);
  auto b = xml::copy(*doc);
  pugi::xml_node menu = a->child("root").child("menu");
  // The node is a handle into the copy it came from, so this edits that copy alone; the other copy
  // must still print like the source.
  menu.remove_child(menu.first_child());
  EXPECT_EQ(xml::toString(*a), "<root><menu><free id=\"2\"/></menu></root>");
  EXPECT_EQ(xml::toString(*b), xml::toString(*doc));
}

// Printing must add no indentation: one character per level over 100000 levels would add about ten
// thousand million characters. The plain form is 299997 + 4 + 399996 = 699997.
TEST(XmlLoader, DeepDocumentsLoadAndPrintInLinearSpace) {
  std::string text;
  for (int i = 0; i < 100000; ++i) text += "<a>";
  for (int i = 0; i < 100000; ++i) text += "</a>";
  auto doc = xml::load(text);
  ASSERT_TRUE(doc);
  // 99999 "<a>", one "<a/>", 99999 "</a>".
  EXPECT_EQ(xml::toString(*xml::copy(*doc)).size(), 99999u * 3 + 4 + 99999u * 4);
}

}  // namespace
