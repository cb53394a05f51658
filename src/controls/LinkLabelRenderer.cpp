/*
 * Lays out and draws a node tree, using a fresh text handler for each call. DrawTreeLeavingOut
 * draws from the root and gives one marked area the colour clNone, which the handler lays out but
 * does not draw. DrawArea can then redraw that area alone, starting from the point the full pass
 * recorded for it.
 */
#include "controls/LinkLabelRenderer.h"

#include <vector>

TColor TDefaultRenderer::MapColor(TColor color) const {
  switch (color) {
    case clLinkNormal: return m_linkColor;
    case clLinkClicked: return m_linkColorClicked;
    case clLinkHot: return m_linkColorHot;
    default: return color;
  }
}

void TDefaultRenderer::StartingPosUpdated(int x, int y, TAreaNode* node) { node->SetStartingPoint(QPoint(x, y)); }

void TDefaultRenderer::DrawTree(TCanvas& canvas, const QRect& rect, TNodeTree& tree) {
  DrawTreeLeavingOut(canvas, rect, tree, nullptr);
}

void TDefaultRenderer::DrawTreeLeavingOut(TCanvas& canvas, const QRect& rect, TNodeTree& tree,
                                          const TAreaNode* leftOut) {
  tree.Root()->SetStartingPoint(rect.topLeft());
  // Set only for this pass and cleared on both exits, so a later DrawArea of that link really
  // draws it.
  m_leftOut = leftOut;
  try {
    DrawArea(canvas, rect, tree.Root());
  } catch (...) {
    m_leftOut = nullptr;
    throw;
  }
  m_leftOut = nullptr;
  tree.CollectLinkRects();
}

void TDefaultRenderer::DrawArea(TCanvas& canvas, const QRect& rect, TAreaNode* node) {
  const QPoint start = node->StartingPoint();
  TTextHandler handler(rect, start.x(), start.y(), canvas);
  // The handler lives on this stack frame, so the pointer is cleared on both exits and never
  // outlives it. The text height is kept only after a complete flush.
  m_handler = &handler;
  try {
    DrawChildren(node, node->Style(), node->Color());
    handler.EmptyBuffer();
  } catch (...) {
    m_handler = nullptr;
    throw;
  }
  m_handler = nullptr;
  m_textHeight = handler.TextHeight();
}

void TDefaultRenderer::DrawChildren(TAreaNode* area, TFontStyles style, TColor color) {
  // One frame per open area, kept here rather than on the call stack, so a
  // deeply nested caption cannot exhaust it.
  struct Frame {
    TAreaNode* area;
    TFontStyles style;
    TColor color;
    size_t next;
  };
  std::vector<Frame> open;
  auto enter = [&](TAreaNode* node, TFontStyles s, TColor c) {
    // When nothing is queued, the handler's position is where the area starts. Queued text may
    // still wrap, so in that case the area waits for its first text to be laid out instead.
    if (m_handler->IsBufferEmpty()) node->SetStartingPoint(QPoint(m_handler->X(), m_handler->Y()));
    else m_handler->WatchStart(this, node);
    node->SetStyle(s);
    node->SetColor(MapColor(c));
    open.push_back({node, s, c, 0});
  };
  enter(area, style, color);
  while (!open.empty()) {
    Frame& frame = open.back();
    if (frame.next == frame.area->Children().size()) {
      open.pop_back();
      continue;
    }
    TNode* child = frame.area->Children()[frame.next++];
    TFontStyles childStyle = frame.style;
    TColor childColor = MapColor(frame.color);
    if (const auto* span = dynamic_cast<const TStyleNode*>(child)) {
      childStyle.Include(span->StyleKind());
    } else if (dynamic_cast<const TLinkNode*>(child)) {
      childStyle = childStyle + m_linkStyle;
      childColor = m_linkColor;
    } else if (auto* text = dynamic_cast<TStringNode*>(child)) {
      m_handler->AddText(text, childStyle, childColor);
    } else if (const auto* action = dynamic_cast<const TActionNode*>(child)) {
      if (action->Action() == TActionType::atLineBreak) m_handler->LineBreak();
      else m_handler->ParagraphBreak();
    }
    if (auto* inner = dynamic_cast<TAreaNode*>(child)) {
      // The left-out area's text gets clNone, so it is measured and its hit rectangles are
      // recorded, but nothing is drawn.
      if (inner == m_leftOut) childColor = clNone;
      enter(inner, childStyle, childColor);
    }
  }
}
