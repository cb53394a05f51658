// The Texts window's table as a Qt item model over a translation table, and
// the filter in front of it: by state and by a search text (keys, reference
// and translation, letter case ignored). Qt's views ask only for the rows in
// sight, so a file of thousands of keys opens and filters at once.
#pragma once

#include "lang/TranslationTable.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <functional>
#include <memory>
#include <optional>

class TTextsModel : public QAbstractTableModel {
 public:
  enum Column { colSection, colKey, colReference, colTranslation, colState, colCount };

  TTextsModel() = default;

  void SetTable(std::unique_ptr<TTranslationTable> table);
  // Nothing until a table is set.
  const TTranslationTable* Table() const { return m_table.get(); }

  // Sets a row's translation, or takes it away, and shows what changed.
  void SetTranslation(int row, const std::optional<QString>& text);

  // The user committed a translation cell; the handler decides what
  // becomes of it (usually SetTranslation).
  std::function<void(int row, const QString& text)> OnCommit;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  std::unique_ptr<TTranslationTable> m_table;
};

class TTextsFilter : public QSortFilterProxyModel {
 public:
  TTextsFilter() = default;
  // Nothing shows every state.
  void SetState(std::optional<TTextState> state);
  void SetSearch(const QString& text);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  std::optional<TTextState> m_state;
  QString m_search;
};
