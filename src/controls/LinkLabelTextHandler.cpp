/*
 * Lays text out word by word inside a rectangle and draws it on a canvas. Pieces of text stay
 * queued until a space or a break marks a word boundary, so EmptyBuffer can measure a word split
 * across styled pieces as one unit. Each laid-out piece records its line rectangles. Areas that
 * started while text was queued learn their starting point when their first text is laid out.
 */
#include "controls/LinkLabelTextHandler.h"

#include "controls/LinkLabelTools.h"

namespace {

// The line without the spaces (and control characters) at its end.
QString WithoutTrailingSpaces(const QString& line) {
  qsizetype end = line.size();
  while (end > 0 && line[end - 1] <= QChar(u' ')) --end;
  return line.left(end);
}

}  // namespace

// ---- TWordEnumerator -------------------------------------------------------

qsizetype TWordEnumerator::WordEnd() const {
  // A word carries at most one trailing space. Example: "ab  cd" gives "ab ", " " and "cd".
  const qsizetype space = m_text.indexOf(u' ', m_pos);
  return space < 0 ? m_text.size() : space + 1;
}

QString TWordEnumerator::LookNext() const {
  if (!MoreWords()) throw ETextHandlerError(QStringLiteral("TWordEnumerator.GetNext: No more words to return"));
  return m_text.mid(m_pos, WordEnd() - m_pos);
}

QString TWordEnumerator::GetNext() {
  QString word = LookNext();
  m_pos += word.size();
  ++m_count;
  return word;
}

// ---- TTextHandler ----------------------------------------------------------

TTextHandler::TTextHandler(const QRect& rect, int x, int y, TCanvas& canvas)
    : m_rect(rect), m_x(x), m_y(y), m_canvas(canvas) {
  const TFontStyles style = canvas.Font().Style();
  canvas.Font().SetStyle({});
  // Every style uses one line height, measured in the plain font, so bold or italic pieces share a
  // line's height.
  m_lineHeight = canvas.TextHeight(QStringLiteral("fg"));
  canvas.Font().SetStyle(style);
}

void TTextHandler::AddElement(std::unique_ptr<TParentTextElement> element) { m_queue.push_back(std::move(element)); }

void TTextHandler::AddText(TStringNode* node, TFontStyles style, TColor color) {
  // A space at either edge of a piece is a word boundary, so the queue is flushed there. Pieces
  // without such spaces wait, so a word split across styles is measured whole.
  if (TStringTools::BeginsWith(node->Text(), QStringLiteral(" "))) EmptyBuffer();
  AddElement(std::make_unique<TStringElement>(node, style, color));
  if (TStringTools::EndsWith(node->Text(), QStringLiteral(" "))) EmptyBuffer();
}

void TTextHandler::LineBreak() {
  AddElement(std::make_unique<TActionElement>(TActionType::atLineBreak));
  EmptyBuffer();
}

void TTextHandler::ParagraphBreak() {
  AddElement(std::make_unique<TActionElement>(TActionType::atParagraphBreak));
  EmptyBuffer();
}

void TTextHandler::WatchStart(IStartingPosObserver* observer, TAreaNode* node) {
  // An area without text never starts; nobody waits for it.
  if (TStringNode* start = FirstTextBelow(node)) m_watchers[start].push_back({observer, node, start});
}

TStringNode* TTextHandler::FirstTextBelow(const TParentNode* node) {
  // Results are remembered per node, including nullptr for a subtree searched without finding
  // text, so repeated watches walk each subtree only once.
  if (const auto known = m_firstText.find(node); known != m_firstText.end()) return known->second;
  struct Level {
    const TParentNode* node;
    size_t next;
  };
  std::vector<Level> open{{node, 0}};
  TStringNode* found = nullptr;
  while (!open.empty() && !found) {
    Level& level = open.back();
    if (level.next == level.node->Children().size()) {
      m_firstText[level.node] = nullptr;  // searched through: no text below
      open.pop_back();
      continue;
    }
    TNode* child = level.node->Children()[level.next++];
    if (child->InheritsFrom(TStringNode::StaticClass())) {
      found = static_cast<TStringNode*>(child);
    } else if (const auto* parent = dynamic_cast<const TParentNode*>(child)) {
      const auto known = m_firstText.find(parent);
      if (known == m_firstText.end()) open.push_back({parent, 0});
      else found = known->second;
    }
  }
  // Nothing before the text found lies below the nodes still open, so it is
  // the first text below each of them.
  for (const Level& level : open) m_firstText[level.node] = found;
  return found;
}

void TTextHandler::EmptyBuffer() {
  try {
    for (size_t k = 0; k < m_queue.size(); ++k) {
      const TParentTextElement* element = m_queue[k].get();
      if (const auto* action = dynamic_cast<const TActionElement*>(element)) {
        m_x = m_rect.left();
        // A paragraph break moves down two line heights and a line break one: with a line height
        // of 15, that is 30 or 15 pixels.
        m_y += action->Action == TActionType::atParagraphBreak ? 2 * m_lineHeight : m_lineHeight;
      } else if (const auto* text = dynamic_cast<const TStringElement*>(element)) {
        LayOutString(k, *text);
      } else {
        throw ETextHandlerError(
            QStringLiteral("TTextHandler.EmptyBuffer: Unsupported TParentTextElement descendant encountered"));
      }
    }
  } catch (...) {
    // The queue is emptied on failure too, so the next flush does not lay out a failed piece
    // again.
    m_queue.clear();
    throw;
  }
  m_queue.clear();
}

void TTextHandler::NotifyStart(TStringNode* node) {
  // Observers may watch more areas that start here; each hears once.
  const auto waiting = m_watchers.find(node);
  if (waiting == m_watchers.end()) return;
  const TNodeObserverList watchers = std::move(waiting->second);
  m_watchers.erase(waiting);
  for (const TNodeObserver& watcher : watchers) watcher.Observer->StartingPosUpdated(m_x, m_y, watcher.Node);
}

void TTextHandler::PlaceLine(TStringNode* node, const QString& drawn, const QString& line, TColor color) {
  if (color != clNone && !drawn.isEmpty()) m_canvas.TextOut(m_x, m_y, drawn);
  // The rectangle is recorded even when nothing is drawn. It spans the whole line, trailing spaces
  // included, at one line height.
  node->AddRect(QRect(m_x, m_y, m_canvas.TextWidth(line), m_lineHeight));
}

void TTextHandler::LayOutString(size_t index, const TStringElement& element) {
  TStringNode* node = element.Node;
  NotifyStart(node);
  m_canvas.Font().SetStyle(element.Style);
  if (element.Color != clNone) m_canvas.Font().SetColor(element.Color);
  QString line;
  int width = 0;
  node->ClearRects();
  TWordEnumerator words(node->Text());
  int number = 0;
  while (words.MoreWords()) {
    const QString word = words.GetNext();
    ++number;
    TWordInfo info;
    // Word measurements are cached on the node and reused until ClearWordInfo empties them, as
    // FontChanged does. The index is number - 1 because numbering starts at 1.
    if (node->WordInfoCount() > number - 1) {
      info = node->GetWordInfo(number - 1);
    } else {
      info = MeasureWord(word, number, !words.MoreWords(), index, *node);
      node->AddWordInfo(info);
    }
    width += info.Width;
    const int visible = info.EndsWithSpace ? width - info.SpaceWidth : width;
    const bool firstOfText = m_x == m_rect.left() && m_y == m_rect.top() && number == 1;
    const bool continuesWord = node->Joined() && number == 1;
    // A line wraps once the text up to this word, less its trailing space, reaches Right(). A lone
    // space, the first word at the rectangle's top-left and a word continued from the previous
    // piece never wrap. Example: with m_x 0, Right() 100 and words 40, 50 and 30 wide, the third
    // brings visible to 120, so it starts the next line.
    if (m_x + visible >= Right() && word != QStringLiteral(" ") && !firstOfText && !continuesWord) {
      PlaceLine(node, WithoutTrailingSpaces(line), line, element.Color);
      line.clear();
      m_x = m_rect.left();
      width = info.Width;
      m_y += m_lineHeight;
    } else if (continuesWord && words.MoreWords()) {
      // The cache holds 0 for a word measured with the piece before; the
      // rest of this line starts after it.
      width += m_canvas.TextWidth(word);
    }
    line += word;
  }
  PlaceLine(node, line, line, element.Color);
  // The next piece continues on the same line, right after this one; m_y stays as it is.
  m_x += m_canvas.TextWidth(line);
}

TWordInfo TTextHandler::MeasureWord(const QString& word, int number, bool lastWord, size_t index, TStringNode& node) {
  TWordInfo info;
  const bool continuesWord = node.Joined() && number == 1;
  // A joined first word was already measured as part of the previous piece's last word, so it
  // counts as 0 here.
  info.Width = continuesWord ? 0 : m_canvas.TextWidth(word);
  info.EndsWithSpace = TStringTools::EndsWith(word, QStringLiteral(" "));
  info.SpaceWidth = m_canvas.TextWidth(QStringLiteral(" "));
  if (!lastWord || continuesWord) return info;
  // The word goes on in the following pieces as long as no space separates them.
  for (size_t j = index + 1; j < m_queue.size(); ++j) {
    const auto* before = dynamic_cast<const TStringElement*>(m_queue[j - 1].get());
    const auto* next = dynamic_cast<const TStringElement*>(m_queue[j].get());
    if (!before || !next || TStringTools::EndsWith(before->Node->Text(), QStringLiteral(" ")) ||
        TStringTools::BeginsWith(next->Node->Text(), QStringLiteral(" ")))
      break;
    TWordEnumerator nextWords(next->Node->Text());
    if (!nextWords.MoreWords()) break;
    const QString first = nextWords.GetNext();
    m_canvas.Font().SetStyle(next->Style);
    info.Width += m_canvas.TextWidth(first);
    next->Node->SetJoined(true);
    if (j == m_queue.size() - 1) {
      info.EndsWithSpace = TStringTools::EndsWith(first, QStringLiteral(" "));
      info.SpaceWidth = m_canvas.TextWidth(QStringLiteral(" "));
    }
    // A piece with more words ends the joined word inside it; otherwise the word may run on into
    // the piece after.
    if (nextWords.MoreWords()) break;
  }
  // Measuring the following pieces changed the canvas style, so it is set back to this piece's
  // style.
  m_canvas.Font().SetStyle(static_cast<const TStringElement*>(m_queue[index].get())->Style);
  return info;
}
