// A virtual table: rows and columns come from a Qt item model, so a table
// of thousands of rows costs only the rows in sight. Cells the model lets
// be edited are edited in place (Enter commits, Escape cancels), as Qt's
// item views do.
#pragma once

#include "toolkit/WinControl.h"

#include <functional>

class QAbstractItemModel;
class QModelIndex;
class QTableView;

class TTableView : public TWinControl {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassType() const override { return StaticClass(); }
  explicit TTableView(TComponent* owner);

  // The model is not owned; it must outlive the view or be replaced first.
  void SetModel(QAbstractItemModel* model);
  QTableView* View() const;

  // A double click on a cell, with the model index of that cell.
  std::function<void(const QModelIndex& index)> OnCellDblClick;

 protected:
  // Rows are one line of the font high.
  void FontChanged() override;
};
