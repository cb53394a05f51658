/*
 * Implements the caption tree: class metadata for each node kind, freeing of whole subtrees, and
 * the area queries. Most queries are built on WalkBelow, a depth-first walk with an explicit stack
 * whose visitor returns Descend, Skip or Stop. ParentsHolding uses the same stack pattern to
 * settle, in one pass, which parents hold a point. NodeAtPoint combines that set with
 * CollectTopLevel to search area levels without recursion. The root keeps link rectangles once
 * CollectLinkRects runs, and its PointInNodeClass prefers that cache for links while it is not
 * empty.
 */
#include "controls/LinkLabelTree.h"

#include "controls/LinkLabelTools.h"

#include <unordered_set>
#include <utility>

namespace {

// Descend pushes the child when it is a parent node; Skip passes over its children; Stop ends the
// whole walk, not only the current level.
enum class TWalk { Descend, Skip, Stop };

// Visits every node below `top` depth first in document order. The visitor
// decides whether to look inside a parent node, to pass over it, or to end
// the walk.
template <class Visitor>
void WalkBelow(const TParentNode& top, Visitor&& visit) {
  struct Level {
    const TParentNode* node;
    size_t next;
  };
  // The top node itself is never handed to the visitor, only what lies below it.
  std::vector<Level> stack{{&top, 0}};
  while (!stack.empty()) {
    Level& level = stack.back();
    // A level whose children have all been visited is dropped, and the enclosing level resumes at
    // the child it had reached.
    if (level.next == level.node->Children().size()) {
      stack.pop_back();
      continue;
    }
    // The index moves on before any push, because push_back may reallocate the stack and leave the
    // reference `level` dangling.
    TNode* child = level.node->Children()[level.next++];
    const TWalk step = visit(child);
    if (step == TWalk::Stop) return;
    // Descend on a string, action or unknown node has no effect, since only parent nodes are
    // pushed.
    if (step == TWalk::Descend)
      if (const auto* parent = dynamic_cast<const TParentNode*>(child)) stack.push_back({parent, 0});
  }
}

// Matches are collected and their subtrees skipped. For children [Style A [Style B], Link [Style
// C]] and cls TStyleNode the result is A and C: B is inside a match, C only inside a link.
std::vector<TNode*> CollectTopLevel(const TParentNode& top, const TClassInfo& cls) {
  std::vector<TNode*> found;
  WalkBelow(top, [&](TNode* node) {
    if (node->InheritsFrom(cls)) {
      found.push_back(node);
      return TWalk::Skip;
    }
    return TWalk::Descend;
  });
  return found;
}

TRectArray CollectRects(const TParentNode& top) {
  TRectArray rects;
  WalkBelow(top, [&](TNode* node) {
    // Rectangles come node by node in document order, each node's in the order they were added.
    if (const auto* text = dynamic_cast<const TStringNode*>(node))
      rects.insert(rects.end(), text->Rects().begin(), text->Rects().end());
    return TWalk::Descend;
  });
  return rects;
}

bool AnyRectHolds(const TRectArray& rects, const QPoint& point) {
  for (const QRect& rect : rects)
    if (TGraphicTools::PointInRect(point, rect)) return true;
  return false;
}

// The parent nodes below `top` (itself included) for which PointInArea
// holds, found in one walk: a parent holds the point when a string node or
// a parent below it does.
std::unordered_set<const TNode*> ParentsHolding(const TParentNode& top, const QPoint& point) {
  std::unordered_set<const TNode*> holding;
  struct Level {
    const TParentNode* node;
    size_t next;
    bool holds;
  };
  // Each level also records whether something below it holds the point, so the answer travels
  // upward without a second walk.
  std::vector<Level> stack{{&top, 0, false}};
  while (!stack.empty()) {
    Level& level = stack.back();
    if (level.next == level.node->Children().size()) {
      // Copied before pop_back, since the reference `level` dies with that element.
      const Level done = level;
      stack.pop_back();
      if (!done.holds) continue;
      holding.insert(done.node);
      // A holding level marks its enclosing level as holding; the top node's result is only its
      // own entry in the set.
      if (!stack.empty()) stack.back().holds = true;
      continue;
    }
    TNode* child = level.node->Children()[level.next++];
    // Only string nodes carry rectangles, so action and unknown nodes never make a parent hold.
    if (const auto* text = dynamic_cast<const TStringNode*>(child)) {
      if (AnyRectHolds(text->Rects(), point)) level.holds = true;
    } else if (const auto* parent = dynamic_cast<const TParentNode*>(child)) {
      stack.push_back({parent, 0, false});
    }
  }
  return holding;
}

}  // namespace

// ---- TNode -----------------------------------------------------------------

const TClassInfo& TNode::StaticClass() {
  // Each class's metadata is a function-local static built once on first use, so its address
  // identifies the class; GetNodeType and the root's link test compare these addresses.
  static const TClassInfo info("TNode", &TObject::StaticClass());
  return info;
}

TNodeType TNode::GetNodeType() const {
  const TClassInfo& cls = ClassType();
  // Matched against the exact class, not by inheritance, so a class missing from the table throws
  // even when its base is listed.
  const std::pair<const TClassInfo*, TNodeType> table[] = {
      {&TNode::StaticClass(), TNodeType::ntNode},
      {&TParentNode::StaticClass(), TNodeType::ntParentNode},
      {&TAreaNode::StaticClass(), TNodeType::ntAreaNode},
      {&TStyleNode::StaticClass(), TNodeType::ntStyleNode},
      {&TLinkNode::StaticClass(), TNodeType::ntLinkNode},
      {&TDynamicNode::StaticClass(), TNodeType::ntDynamicNode},
      {&TRootNode::StaticClass(), TNodeType::ntRootNode},
      {&TStringNode::StaticClass(), TNodeType::ntStringNode},
      {&TActionNode::StaticClass(), TNodeType::ntActionNode},
      {&TUnknownNode::StaticClass(), TNodeType::ntUnknownNode},
  };
  for (const auto& [info, type] : table)
    if (info == &cls) return type;
  throw ENodeError(QStringLiteral("TNode.GetNodeType: Unknown class"));
}

// ---- TParentNode -----------------------------------------------------------

const TClassInfo& TParentNode::StaticClass() {
  static const TClassInfo info("TParentNode", &TNode::StaticClass());
  return info;
}

TParentNode::~TParentNode() {
  // A non-owning parent leaves its children alive.
  if (!m_ownsChildren) return;
  // Frees the whole subtree from a work list instead of recursing, so a
  // deeply nested caption cannot exhaust the call stack.
  TNodeList doomed;
  // Taking the children out first leaves this node's own list empty while the subtree is freed.
  doomed.swap(m_children);
  while (!doomed.empty()) {
    TNode* node = doomed.back();
    doomed.pop_back();
    if (auto* parent = dynamic_cast<TParentNode*>(node)) {
      // Children of an owning descendant go onto the work list; the list is cleared either way, so
      // that node's destructor finds nothing to walk and never recurses. Children of a non-owning
      // descendant are left alive.
      if (parent->m_ownsChildren) doomed.insert(doomed.end(), parent->m_children.begin(), parent->m_children.end());
      parent->m_children.clear();
    }
    delete node;
  }
}

void TParentNode::AddChild(TNode* node) {
  // If push_back throws, an owning parent frees the node so it is not lost. The parent link is set
  // only after the append has succeeded.
  try {
    m_children.push_back(node);
  } catch (...) {
    if (m_ownsChildren) delete node;
    throw;
  }
  node->SetParent(this);
}

// ---- TAreaNode -------------------------------------------------------------

const TClassInfo& TAreaNode::StaticClass() {
  static const TClassInfo info("TAreaNode", &TParentNode::StaticClass());
  return info;
}

TAreaNode::TAreaNode(TFontStyles style, int32_t color) : m_style(style), m_color(color) {}

TNodeEnumerator TAreaNode::TopLevelNodes(const TClassInfo& cls) const {
  return TNodeEnumerator(CollectTopLevel(*this, cls));
}

TNode* TAreaNode::FirstNodeOfClass(const TClassInfo& cls) const {
  TNode* found = nullptr;
  WalkBelow(*this, [&](TNode* node) {
    // Areas of other classes are searched through, so the first match may lie deep inside an
    // earlier sibling.
    if (!node->InheritsFrom(cls)) return TWalk::Descend;
    found = node;
    return TWalk::Stop;
  });
  return found;
}

QString TAreaNode::AreaText() const {
  QString text;
  WalkBelow(*this, [&](TNode* node) {
    // Texts are joined with no separator between nodes.
    if (const auto* string = dynamic_cast<const TStringNode*>(node)) text += string->Text();
    return TWalk::Descend;
  });
  return text;
}

TRectEnumerator TAreaNode::AreaRects() const { return TRectEnumerator(CollectRects(*this)); }

bool TAreaNode::PointInArea(const QPoint& point) const {
  bool inside = false;
  WalkBelow(*this, [&](TNode* node) {
    const auto* string = dynamic_cast<const TStringNode*>(node);
    if (!string || !AnyRectHolds(string->Rects(), point)) return TWalk::Descend;
    inside = true;
    return TWalk::Stop;
  });
  return inside;
}

bool TAreaNode::PointInNodeClass(const QPoint& point, const TClassInfo& cls) const {
  // Only areas of class cls at the top level are tested. A matching node nested inside one lies in
  // that area's rectangles anyway.
  for (TNode* node : CollectTopLevel(*this, cls)) {
    const auto* area = dynamic_cast<const TAreaNode*>(node);
    if (area && area->PointInArea(point)) return true;
  }
  return false;
}

TNode* TAreaNode::NodeAtPoint(const QPoint& point, const TClassInfo& cls) const {
  // One frame per area being searched: its first-level area nodes, the next
  // one to try and what the search of this area has found so far.
  struct Frame {
    std::vector<TNode*> areas;
    size_t next;
    TNode* found;
  };
  // Which areas hold the point is settled once for the whole search, so
  // that nested areas are not each searched through again.
  const std::unordered_set<const TNode*> holding = ParentsHolding(*this, point);
  std::vector<Frame> stack;
  stack.push_back({CollectTopLevel(*this, TAreaNode::StaticClass()), 0, nullptr});
  for (;;) {
    Frame& frame = stack.back();
    TNode* finished = nullptr;
    bool done = false;
    if (frame.next == frame.areas.size()) {
      finished = frame.found;
      done = true;
    } else {
      const auto* area = dynamic_cast<const TAreaNode*>(frame.areas[frame.next++]);
      // `continue` returns to the loop head, which fetches the frame again. This matters after a
      // push has moved the stack.
      if (!area || !holding.contains(area)) continue;
      if (area->InheritsFrom(cls)) {
        // frame.next was advanced before the test, so the area just tested sits at next - 1.
        finished = frame.areas[frame.next - 1];
        done = true;
      } else {
        // The reference `frame` is not touched after this push; the next round fetches the new
        // top.
        stack.push_back({CollectTopLevel(*area, TAreaNode::StaticClass()), 0, nullptr});
      }
    }
    if (!done) continue;
    stack.pop_back();
    // The outermost frame's result is the answer, nullptr when nothing at any level matched.
    if (stack.empty()) return finished;
    // A null result from a nested search does not clear what the enclosing level had already
    // found.
    if (finished) stack.back().found = finished;
  }
}

// ---- TStyleNode, TLinkNode, TDynamicNode -----------------------------------

const TClassInfo& TStyleNode::StaticClass() {
  static const TClassInfo info("TStyleNode", &TAreaNode::StaticClass());
  return info;
}

const TClassInfo& TLinkNode::StaticClass() {
  static const TClassInfo info("TLinkNode", &TAreaNode::StaticClass());
  return info;
}

TLinkNode::TLinkNode() : m_number(LinkCounter++) {}

int32_t TLinkNode::Color() const {
  switch (m_state) {
    case TLinkState::lsClicked:
      return clLinkClicked;
    case TLinkState::lsHot:
      return clLinkHot;
    case TLinkState::lsNormal:
      break;
  }
  return clLinkNormal;
}

const TClassInfo& TDynamicNode::StaticClass() {
  static const TClassInfo info("TDynamicNode", &TAreaNode::StaticClass());
  return info;
}

TDynamicNode::TDynamicNode() : m_number(DynamicCounter++) {}

// ---- TRootNode -------------------------------------------------------------

const TClassInfo& TRootNode::StaticClass() {
  static const TClassInfo info("TRootNode", &TAreaNode::StaticClass());
  return info;
}

void TRootNode::CollectLinkRects() {
  TRectArray rects;
  // Only top-level links are walked; a link nested in another link adds its rectangles once,
  // through its outer link's CollectRects.
  for (TNode* node : CollectTopLevel(*this, TLinkNode::StaticClass())) {
    if (const auto* link = dynamic_cast<const TParentNode*>(node)) {
      const TRectArray own = CollectRects(*link);
      rects.insert(rects.end(), own.begin(), own.end());
    }
  }
  // The cache is replaced whole, so rectangles from an earlier layout do not remain.
  m_linkRects = std::move(rects);
}

bool TRootNode::PointInNodeClass(const QPoint& point, const TClassInfo& cls) const {
  // Classes are compared by metadata address. An empty cache, before CollectLinkRects or with no
  // link text, falls back to searching the nodes.
  if (&cls == &TLinkNode::StaticClass() && !m_linkRects.empty()) return AnyRectHolds(m_linkRects, point);
  return TAreaNode::PointInNodeClass(point, cls);
}

// ---- TStringNode, TActionNode, TUnknownNode --------------------------------

const TClassInfo& TStringNode::StaticClass() {
  static const TClassInfo info("TStringNode", &TNode::StaticClass());
  return info;
}

const TWordInfo& TStringNode::GetWordInfo(int index) const {
  // Compared against the signed count, so a negative index is rejected as well.
  if (index < 0 || index >= WordInfoCount())
    throw ENodeError(QStringLiteral("TStringNode.GetWordInfo: Index out of bounds"));
  return m_wordInfo[static_cast<size_t>(index)];
}

const TClassInfo& TActionNode::StaticClass() {
  static const TClassInfo info("TActionNode", &TNode::StaticClass());
  return info;
}

const TClassInfo& TUnknownNode::StaticClass() {
  static const TClassInfo info("TUnknownNode", &TNode::StaticClass());
  return info;
}

// ---- Enumerators and the tree ----------------------------------------------

TNode* TNodeEnumerator::GetNext() {
  if (!HasNext()) throw ENodeError(QStringLiteral("No more nodes to return"));
  return m_nodes[m_index++];
}

QRect TRectEnumerator::GetNext() {
  if (!HasNext()) throw ENodeError(QStringLiteral("No more records to return"));
  return m_rects[m_index++];
}

// The root is held by unique_ptr, and its destructor frees every node below it.
TNodeTree::TNodeTree() : m_root(std::make_unique<TRootNode>(TFontStyles{}, clLinkLabelWindowText)) {}
