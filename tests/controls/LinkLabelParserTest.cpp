/*
 * Checks how TDefaultParser turns caption markup into a node tree, compared through DumpTree's
 * one-line form, and how TElementEnumerator cuts raw text into begin tags, end tags and text.
 * Table-driven suites feed markup and the expected dump to one parameterised test. Fixed tests
 * cover link numbering across parses, parsing a TStringList, parent links, very deep nesting and
 * dynamic tags filled by an attached IDynamicNodeHandler. The global LinkCounter and
 * DynamicCounter carry numbering from one node construction to the next, so the fixture resets
 * both in SetUp before any parse.
 */
#include "TreeDump.h"

#include "controls/LinkLabelParser.h"

#include "support/TestSupport.h"

#include <functional>
#include <ostream>

namespace {

// Each caption is parsed afresh, as the label does: both counters start at 0.
class ParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LinkCounter = 0;
    DynamicCounter = 0;
  }
  // Parses and dumps in one step; the returned tree lives only for this statement, so tests that
  // need nodes afterwards call ParseText themselves.
  QString Parse(const QString& text) { return DumpTree(*m_parser.ParseText(text)); }

  // One parser per test, so a handler attached with AttachDynamicHandler stays on it only for that
  // test.
  TDefaultParser m_parser;
};

// One table row. In the dump, 'x' is a string node, a bare name such as br is an action node,
// name[...] is a span with its children, linkN and dynN carry the node's number, and ?<...> is an
// unknown tag kept as written.
struct MarkupCase {
  const char* markup;
  const char* tree;
};

// Lets gtest name a failing row by its markup instead of printing the struct's raw bytes.
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << c.markup; }

class Markup : public ParserTest, public ::testing::WithParamInterface<MarkupCase> {};

// Goes through the fixture's Parse, so both counters are reset for each row and every expected
// link number starts at 0.
TEST_P(Markup, ParsesIntoTree) { EXPECT_EQ(Parse(QString::fromUtf8(GetParam().markup)), GetParam().tree); }

// Tag names match in any letter case (<I> is closed by </i>) and dump in lower case. A span still
// open at the end, as in a<i>b<b>c, keeps its content. Empty markup gives an empty root.
INSTANTIATE_TEST_SUITE_P(
    Spans, Markup,
    ::testing::Values(MarkupCase{"a<b>b</b>c", "root['a', b['b'], 'c']"},
                      MarkupCase{"<I>a<u>b</u>c</i>", "root[i['a', u['b'], 'c']]"},
                      MarkupCase{"a<i>b<b>c", "root['a', i['b', b['c']]]"},
                      MarkupCase{"<link>mail@host</link>", "root[link0['mail@host']]"},
                      MarkupCase{"", "root[]"}));

// Any end tag closes the innermost open span; at the top level it ends the
// caption.
INSTANTIATE_TEST_SUITE_P(
    EndTags, Markup,
    ::testing::Values(MarkupCase{"<B>x</i>y", "root[b['x'], 'y']"},
                      MarkupCase{"x</b>y", "root['x']"},
                      MarkupCase{"</b>", "root[]"},
                      MarkupCase{"<b>a<br>b</br>c</b>d", "root[b['a', br, 'b'], 'c']"},
                      MarkupCase{"<dynamic>text</dynamic>more", "root[dyn0[], 'text']"},
                      MarkupCase{"<link href=x>y</link>z", "root[?<link href=x>, 'y']"}));

// Only the names br and p, in any case, become action nodes; they take no children and no end tag.
// <br/> and a tag with a space after '<' are unknown nodes, and an unknown name such as Hello
// keeps its original case.
INSTANTIATE_TEST_SUITE_P(
    Breaks, Markup,
    ::testing::Values(MarkupCase{"a<br>b", "root['a', br, 'b']"},
                      MarkupCase{"a<BR>b", "root['a', br, 'b']"},
                      MarkupCase{"a<br/>b", "root['a', ?<br/>, 'b']"},
                      MarkupCase{"a<p>b<P>", "root['a', p, 'b', p]"},
                      MarkupCase{"a< b>", "root['a', ?< b>]"},
                      MarkupCase{"<Hello>", "root[?<Hello>]"}));

// Only lower-case &lt; and &gt; are decoded; &amp;, &quot; and &LT; stay literal. Every CR LF pair
// vanishes, even inside a tag ('<b\r\n>' reads as b) and just before an end tag, while a lone CR
// or LF stays in the text.
INSTANTIATE_TEST_SUITE_P(
    Text, Markup,
    ::testing::Values(MarkupCase{"1 &lt; 2", "root['1 < 2']"},
                      MarkupCase{"&lt;b&gt;x&lt;/b&gt;", "root['<b>x</b>']"},
                      MarkupCase{"&amp; &quot;", "root['&amp; &quot;']"},
                      MarkupCase{"&LT;", "root['&LT;']"},
                      MarkupCase{"wo\r\nrd", "root['word']"},
                      MarkupCase{"<b>wo\r\n</b>rd", "root[b['wo'], 'rd']"},
                      MarkupCase{"a\nb\rc", "root['a\nb\rc']"},
                      MarkupCase{"<b\r\n>x", "root[b['x']]"}));

// A tag left open at the end of the text keeps its whole name, and a lone
// "<" or "</" makes an empty tag.
INSTANTIATE_TEST_SUITE_P(
    Unclosed, Markup,
    ::testing::Values(MarkupCase{"a<b", "root['a', b[]]"},
                      MarkupCase{"a<bx", "root['a', ?<bx>]"},
                      MarkupCase{"a<", "root['a', ?<>]"},
                      MarkupCase{"<b>a</", "root[b['a']]"},
                      MarkupCase{"<>x", "root[?<>, 'x']"},
                      MarkupCase{"x>y", "root['x>y']"}));

// Links are numbered in document order whatever span holds them, and ParseText does not reset
// LinkCounter itself.
TEST_F(ParserTest, NumbersLinksInDocumentOrderPerCaption) {
  EXPECT_EQ(Parse("<link>a</link><link>b</link>"), "root[link0['a'], link1['b']]");
  // Two links leave the counter at 2, one past the last number handed out.
  EXPECT_EQ(LinkCounter, 2);
  // Without a reset the numbering goes on; the label resets before each caption.
  EXPECT_EQ(Parse("<link>c</link>"), "root[link2['c']]");
  // Reset by hand to show that a link nested in <b> still takes 0, before the later top-level link
  // takes 1.
  LinkCounter = 0;
  EXPECT_EQ(Parse("<b><link>a</link></b>x<link>b</link>"), "root[b[link0['a']], 'x', link1['b']]");
}

// The lines are read as one text with no break left between them, so a word split across lines
// ('wo' + 'rd') comes back whole inside the bold span.
TEST_F(ParserTest, ParsesAStringListsWholeText) {
  TStringList lines(QStringList{"<b>wo", "rd</b> and", "<link>x</link>"});
  EXPECT_EQ(DumpTree(*m_parser.ParseText(lines)), "root[b['word'], ' and', link0['x']]");
}

// Parent pointers are set at every level: the root has none, the bold span points to the root, and
// both the string and the italic span inside it point back to the bold span.
TEST_F(ParserTest, NodesKnowTheirParents) {
  const auto tree = m_parser.ParseText("<b>x<i>y</i></b>");
  const TRootNode* root = tree->Root();
  EXPECT_EQ(root->Parent(), nullptr);
  const auto* bold = dynamic_cast<TStyleNode*>(root->Children().at(0));
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->Parent(), root);
  EXPECT_EQ(bold->Children().at(0)->Parent(), bold);
  EXPECT_EQ(dynamic_cast<TParentNode*>(bold->Children().at(1))->Children().at(0)->Parent(), bold->Children().at(1));
}

// Passes only if parsing, FirstNodeOfClass, AreaText and NodeAtPoint all cope with 300000 nested
// spans without deep recursion; the tree is also freed when the test ends.
TEST_F(ParserTest, DeepNestingNeedsNoCallStack) {
  constexpr int kDepth = 300000;
  const auto tree = m_parser.ParseText(QStringLiteral("<b>").repeated(kDepth) + QStringLiteral("x"));
  const TNode* deepest = tree->FirstNodeOfClass(TStringNode::StaticClass());
  ASSERT_NE(deepest, nullptr);
  int depth = 0;
  // Counts the ancestors between the string and the root, one per <b>, so the total is exactly
  // kDepth.
  for (const TNode* node = deepest->Parent(); node != tree->Root(); node = node->Parent()) ++depth;
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(tree->AreaText(), "x");
  // There is no link anywhere, so the query must search the whole depth and still return null.
  EXPECT_EQ(tree->NodeAtPoint(QPoint(0, 0), TLinkNode::StaticClass()), nullptr);
}

// ---- Dynamic tags ----------------------------------------------------------

// Supplies the text of each dynamic tag by its number and records the calls.
class SourceTable : public IDynamicNodeHandler {
 public:
  explicit SourceTable(QStringList sources) : m_sources(std::move(sources)) {}
  // The parser must hand over an empty string to fill. A number beyond the list gets an empty
  // text, which leaves that dynamic node without children.
  void SupplySource(QString& source, TDynamicNode* node) override {
    EXPECT_TRUE(source.isEmpty());
    Asked << node->Number();
    source = node->Number() < m_sources.size() ? m_sources.at(node->Number()) : QString();
  }
  // Numbers of the dynamic nodes the handler was asked about, in call order.
  QList<int> Asked;

 private:
  QStringList m_sources;
};

// sources[i] is the text supplied for the dynamic node numbered i.
struct DynamicCase {
  const char* markup;
  QStringList sources;
  const char* tree;
};

void PrintTo(const DynamicCase& c, std::ostream* os) { *os << c.markup; }

class DynamicTags : public ParserTest, public ::testing::WithParamInterface<DynamicCase> {};

// The handler must be attached before Parse, since it is consulted while the caption is parsed.
TEST_P(DynamicTags, TakeTheSuppliedContent) {
  SourceTable handler(GetParam().sources);
  m_parser.AttachDynamicHandler(&handler);
  EXPECT_EQ(Parse(GetParam().markup), GetParam().tree);
}

// A dynamic tag takes no end tag: in the last row the second <dynamic> sits inside <b>, so its
// supplied text 'two' lands inside the bold span.
INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicTags,
    ::testing::Values(
        DynamicCase{"<dynamic>", {"<b>x</b>"}, "root[dyn0[b['x']]]"},
        DynamicCase{"a<DYNAMIC>c", {"b"}, "root['a', dyn0['b'], 'c']"},
        DynamicCase{"<dynamic>", {""}, "root[dyn0[]]"},
        // One level deep: a dynamic tag in supplied text stays empty.
        DynamicCase{"<dynamic>", {"<dynamic>y"}, "root[dyn0[dyn1[], 'y']]"},
        // Supplied text follows the same rules, including the end of the parse.
        DynamicCase{"<dynamic>z", {"x</b>y"}, "root[dyn0['x'], 'z']"},
        // Links in supplied text are numbered where they stand.
        DynamicCase{"<link>a</link><dynamic><link>c</link>", {"<link>b</link>"},
                    "root[link0['a'], dyn0[link1['b']], link2['c']]"},
        DynamicCase{"<dynamic><b><dynamic></b>", {"one", "two"}, "root[dyn0['one'], b[dyn1['two']]]"}));

TEST_F(ParserTest, HandlerIsAskedOncePerTagAndNotForSuppliedOnes) {
  SourceTable handler({"<dynamic>", "second"});
  m_parser.AttachDynamicHandler(&handler);
  // The supplied tag takes number 1, so the second tag of the caption is 2.
  EXPECT_EQ(Parse("<dynamic><dynamic>"), "root[dyn0[dyn1[]], dyn2[]]");
  // Number 1 never reaches the handler: a dynamic tag found inside supplied text is numbered but
  // left empty.
  EXPECT_EQ(handler.Asked, QList<int>({0, 2}));
}

// Detaching with nullptr acts like never attaching. DynamicCounter keeps running between the two
// parses, so the second caption's tag is dyn1.
TEST_F(ParserTest, WithoutHandlerDynamicTagsStayEmpty) {
  EXPECT_EQ(Parse("<dynamic>x"), "root[dyn0[], 'x']");
  SourceTable handler({"y"});
  m_parser.AttachDynamicHandler(&handler);
  m_parser.AttachDynamicHandler(nullptr);
  EXPECT_EQ(Parse("<dynamic>"), "root[dyn1[]]");
  EXPECT_TRUE(handler.Asked.isEmpty());
}

// ---- Element scanning ------------------------------------------------------

QString Scan(const QString& text) {
  // Writes each element as kind 'text' so a whole scan compares as one string; the loop ends
  // because AtEnd turns true once the last element has been taken.
  TElementEnumerator elements(text);
  QStringList parts;
  while (!elements.AtEnd()) {
    const TElement element = elements.GetNextElement();
    const char* kind = element.Kind == TElementKind::ekBeginTag ? "begin" : element.Kind == TElementKind::ekEndTag ? "end" : "text";
    parts << QStringLiteral("%1 '%2'").arg(QLatin1String(kind), element.Text);
  }
  return parts.join(QStringLiteral(", "));
}

// An element's text is the raw content between '<' or '</' and '>', attributes included. A stray
// '>' stays in plain text, a second '<' becomes part of the tag name, and a tag cut off by the end
// of input still yields a begin or end element.
TEST(ElementEnumerator, CutsTextIntoElements) {
  EXPECT_EQ(Scan("a<b>c</x>d"), "text 'a', begin 'b', text 'c', end 'x', text 'd'");
  EXPECT_EQ(Scan("<link href=x>"), "begin 'link href=x'");
  EXPECT_EQ(Scan("a>b<<c>"), "text 'a>b', begin '<c'");
  EXPECT_EQ(Scan("x<"), "text 'x', begin ''");
  EXPECT_EQ(Scan("x</"), "text 'x', end ''");
  EXPECT_EQ(Scan("</ab"), "end 'ab'");
  EXPECT_EQ(Scan(""), "");
}

// LookNextElement returns the next element without consuming it, so repeated looks agree and AtEnd
// stays false until GetNextElement takes the last one.
TEST(ElementEnumerator, LookingAheadDoesNotMove) {
  TElementEnumerator elements("<b>x");
  EXPECT_EQ(elements.LookNextElement().Text, "b");
  EXPECT_EQ(elements.LookNextElement().Text, "b");
  EXPECT_EQ(elements.GetNextElement().Text, "b");
  const TElement text = elements.LookNextElement();
  EXPECT_EQ(text.Kind, TElementKind::ekText);
  EXPECT_EQ(text.Text, "x");
  EXPECT_FALSE(elements.AtEnd());
  EXPECT_EQ(elements.GetNextElement().Text, "x");
  EXPECT_TRUE(elements.AtEnd());
}

// Both calls past the end throw EParserError with the same message, which names GetNextElement
// even when LookNextElement was called.
TEST(ElementEnumerator, AskingAtTheEndFails) {
  TElementEnumerator elements("x");
  elements.GetNextElement();
  for (const auto& ask : {std::function<void()>([&] { elements.GetNextElement(); }),
                          std::function<void()>([&] { elements.LookNextElement(); })}) {
    try {
      ask();
      ADD_FAILURE() << "no error";
    } catch (const EParserError& e) {
      EXPECT_EQ(e.Message(), "TElementEnumerator.GetNextElement: No more elements to return");
    }
  }
}

}  // namespace
