/*
 * Presents a translation table as a five-column Qt model in which only translation cells can be
 * edited, and filters its rows for the Texts window. Edits go through setData to OnCommit, whose
 * handler normally calls SetTranslation. The table reports which rows changed, so only those are
 * redrawn. The filter reads the same table through the source model and decides each row by state
 * and search text.
 */
#include "app/TextsModel.h"

#include <QBrush>
#include <QColor>

void TTextsModel::SetTable(std::unique_ptr<TTranslationTable> table) {
  beginResetModel();
  m_table = std::move(table);
  endResetModel();
}

void TTextsModel::SetTranslation(int row, const std::optional<QString>& text) {
  if (!m_table) return;
  // The table returns every row its change affected; each gets its translation-through-state
  // columns repainted, those columns being adjacent.
  for (int changed : m_table->SetTranslation(row, text))
    emit dataChanged(index(changed, colTranslation), index(changed, colState));
}

int TTextsModel::rowCount(const QModelIndex& parent) const {
  // A flat table: no rows under any parent, and none before a table is set.
  return parent.isValid() || !m_table ? 0 : m_table->RowCount();
}

int TTextsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : colCount; }

QVariant TTextsModel::data(const QModelIndex& index, int role) const {
  if (!m_table || !index.isValid()) return QVariant();
  const TTextRow& row = m_table->Row(index.row());
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    switch (index.column()) {
      case colSection: return row.Section;
      case colKey: return row.Key;
      case colReference: return row.Reference;
      case colTranslation: return row.Translation;
      case colState: return TextStateName(row.State);
      default: return QVariant();
    }
  }
  if (role == Qt::ToolTipRole && !row.Problems.isEmpty()) return row.Problems.join(QLatin1Char('\n'));
  // Only the state column is coloured: red for problems, orange for missing, and grey for obsolete
  // or same-as-reference texts.
  if (role == Qt::ForegroundRole && index.column() == colState) {
    switch (row.State) {
      case TTextState::Problem: return QBrush(QColor(0xC0, 0x00, 0x00));
      case TTextState::Missing: return QBrush(QColor(0xB0, 0x60, 0x00));
      case TTextState::Obsolete:
      case TTextState::SameAsReference: return QBrush(QColor(0x70, 0x70, 0x70));
      case TTextState::Translated: return QVariant();
    }
  }
  return QVariant();
}

QVariant TTextsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  // Names follow the Column order.
  static const char* const names[colCount] = {"Section", "Key", "Reference", "Translation", "State"};
  return section >= 0 && section < colCount ? QString::fromLatin1(names[section]) : QVariant();
}

Qt::ItemFlags TTextsModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index);
  if (index.column() == colTranslation) result |= Qt::ItemIsEditable;
  return result;
}

bool TTextsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!m_table || role != Qt::EditRole || index.column() != colTranslation) return false;
  const TTextRow& row = m_table->Row(index.row());
  const QString text = value.toString();
  // Retyping a row's existing translation commits nothing, so no undo step appears; an empty text
  // on a row without a translation still commits.
  if (row.HasTranslation && row.Translation == text) return false;
  if (OnCommit)
    OnCommit(index.row(), text);
  else
    SetTranslation(index.row(), text);
  return true;
}

void TTextsFilter::SetState(std::optional<TTextState> state) {
  m_state = state;
  invalidateFilter();
}

void TTextsFilter::SetSearch(const QString& text) {
  m_search = text;
  invalidateFilter();
}

bool TTextsFilter::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  const auto* model = static_cast<const TTextsModel*>(sourceModel());
  const TTranslationTable* table = model ? model->Table() : nullptr;
  // Without a table every row is hidden.
  if (!table) return false;
  const TTextRow& row = table->Row(sourceRow);
  if (m_state && row.State != *m_state) return false;
  if (m_search.isEmpty()) return true;
  // The search looks at key, reference and translation, not the section.
  return row.Key.contains(m_search, Qt::CaseInsensitive) || row.Reference.contains(m_search, Qt::CaseInsensitive) ||
         row.Translation.contains(m_search, Qt::CaseInsensitive);
}
