/*
 * Builds a QTableView set up for single-row selection and in-place editing, and makes it the
 * control's widget. Double clicks are forwarded to OnCellDblClick inside the application's guard.
 * Row height follows the font through FontChanged.
 */
#include "toolkit/TableView.h"

#include "toolkit/Application.h"

#include <QHeaderView>
#include <QTableView>

const TClassInfo& TTableView::StaticClass() {
  static const TClassInfo info("TTableView", &TWinControl::StaticClass(), [](TClassInfo& c) {
    PublishStandard(c, {TControl::kPlacing, "Visible"});
  });
  return info;
}

TTableView::TTableView(TComponent* owner) : TWinControl(owner) {
  auto* view = new QTableView;
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  view->setWordWrap(false);
  view->verticalHeader()->hide();
  // Rows of one line of the view's font: every row the same height, so the
  // view never measures a row it does not show.
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->horizontalHeader()->setStretchLastSection(true);
  QObject::connect(view, &QAbstractItemView::doubleClicked, [this](const QModelIndex& index) {
    // The handler is looked up at click time, so it may be set or cleared after construction. A
    // null handler ignores the click.
    if (OnCellDblClick) Application().Guard([this, index] { OnCellDblClick(index); });
  });
  AttachWidget(view);
  // Must follow AttachWidget: View() casts Widget(), and FontChanged sets the first row height
  // through it.
  FontChanged();
  SetTabStop(true);
  SetBounds(0, 0, 320, 200);
}

// The cast relies on the widget being the QTableView attached in the constructor.
QTableView* TTableView::View() const { return static_cast<QTableView*>(Widget()); }

void TTableView::SetModel(QAbstractItemModel* model) { View()->setModel(model); }

void TTableView::FontChanged() {
  TWinControl::FontChanged();
  // Six pixels over the font's line height: a font 16 high gives rows 22 high.
  View()->verticalHeader()->setDefaultSectionSize(View()->fontMetrics().height() + 6);
}
