// The graphic editors in pictures, saved to the build folder for looking
// at: an inspector on a sample memo with its colour, cursor, font and lines
// rows (the font row expanded), each owner-drawn drop-down list open, and
// the string list dialog. Every shown list row must have drawn its sample:
// the colour it names, the cursor's picture, the pen's line, the brush's
// pattern.
#include "InspectorSamples.h"

#include "inspector/StringListDialog.h"
#include "toolkit/Cursors.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"
#include "toolkit/Screen.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>

#include "support/TestSupport.h"

namespace {

QString PicturePath(const char* name) { return QStringLiteral(VORNIK_BINARY_DIR "/%1.png").arg(name); }

class GraphicGallery : public InspectorTest {
 protected:
  GraphicGallery() {
    form->SetClientSize(260, 420);
    inspector->SetBounds(8, 8, 244, 404);
    memo->SetName(QStringLiteral("Sample"));
    memo->SetParent(form);
    memo->SetVisible(false);
    memo->SetColor(clInfoBk);
    memo->SetCursor(crHandPoint);
    memo->FontObject()->SetColor(clNavy);
  }
  // Opens the row's list, saves a picture of it and returns it.
  QImage DropDown(const QString& path, const char* name) {
    TELPropertyInspectorItem* row = Row(path);
    inspector->SetRow(row->Row());
    inspector->InplaceEditor()->DropDown();
    EXPECT_TRUE(inspector->InplaceEditor()->ListVisible()) << name;
    QApplication::processEvents();
    const QImage picture = inspector->InplaceEditor()->PickListPopup().Widget()->grab().toImage();
    picture.save(PicturePath(name));
    inspector->InplaceEditor()->CloseUp(false);
    return picture;
  }
  // The rows the open list shows: each value with its rectangle in the
  // list's picture.
  std::vector<std::pair<QString, QRect>> ShownRows() {
    TPopupListBox& list = inspector->InplaceEditor()->PickList();
    std::vector<std::pair<QString, QRect>> rows;
    for (int i = list.TopIndex(); i < list.Count(); ++i) {
      const QRect row = list.ItemRect(i).translated(list.Left(), list.Top());
      if (row.isEmpty()) break;
      rows.emplace_back(list.Items()[i], row);
    }
    return rows;
  }
  // The largest difference of two colours in a channel.
  static int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
  }
  // A picture's pixel laid over a ground colour.
  static QRgb Over(QRgb pixel, QRgb ground) {
    const int a = qAlpha(pixel);
    const auto mix = [a](int top, int below) { return (top * a + below * (255 - a)) / 255; };
    return qRgb(mix(qRed(pixel), qRed(ground)), mix(qGreen(pixel), qGreen(ground)), mix(qBlue(pixel), qBlue(ground)));
  }
  // How many pixels of the line from (x0, y) to (x1, y) have the colour.
  static int PixelsOf(const QImage& picture, int x0, int x1, int y, TColor colour) {
    int count = 0;
    for (int x = x0; x <= x1; ++x) count += picture.pixelColor(x, y) == ColorToQColor(colour);
    return count;
  }
  TMemo* memo = new TMemo(form);
};

TEST_F(GraphicGallery, TheRowsAndTheirDropDowns) {
  inspector->Add(memo);
  Row("Font")->Expand();
  form->ShowForm();
  QApplication::processEvents();
  const QImage rows = form->Widget()->grab().toImage();
  rows.save(PicturePath("inspector-graphic-rows"));
  EXPECT_EQ(Value("Font.Color"), "clNavy");
  EXPECT_EQ(Value("Cursor"), "crHandPoint");

  inspector->InplaceEditor()->SetDropDownRows(12);
  // The list opens at the top with a colour among the first twelve: each
  // row's square left of its name is filled with the colour it names.
  memo->SetColor(clTeal);
  inspector->RefreshValues();
  const QImage colours = DropDown("Color", "dropdown-colours");
  const std::pair<const char*, QRgb> fixed[] = {
      {"clBlack", 0x000000},  {"clMaroon", 0x800000}, {"clGreen", 0x008000}, {"clOlive", 0x808000},
      {"clNavy", 0x000080},   {"clPurple", 0x800080}, {"clTeal", 0x008080},  {"clGray", 0x808080},
      {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},    {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00}};
  const auto colourRows = ShownRows();
  ASSERT_EQ(colourRows.size(), std::size(fixed));
  for (size_t i = 0; i < colourRows.size(); ++i) {
    const auto& [value, row] = colourRows[i];
    EXPECT_EQ(value, fixed[i].first);
    const QPoint inside = row.topLeft() + QPoint(row.height() / 2, row.height() / 2);
    EXPECT_EQ(colours.pixel(inside) & 0xFFFFFF, fixed[i].second) << fixed[i].first;
  }
  // Each cursor row shows the cursor's picture left of its name: where the
  // picture is mostly opaque and stands out from the row's ground, so does
  // the row (a few pixels at the edges of shapes are drawn lighter; a row
  // without its picture has none of them).
  const QImage cursors = DropDown("Cursor", "dropdown-cursors");
  const auto cursorRows = ShownRows();
  EXPECT_EQ(cursorRows.size(), 12u);
  int pictures = 0;
  for (const auto& [value, row] : cursorRows) {
    const QImage picture = CursorPicture(static_cast<TCursor>(IdentToInt(value, CursorIdents()).value_or(0)));
    if (picture.isNull()) continue;
    ++pictures;
    const QRgb ground = cursors.pixel(row.right() - 1, row.top() + 1);
    int ink = 0;
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const QRgb shown = Over(picture.pixel(x, y), ground);
        if (qAlpha(picture.pixel(x, y)) < 128 || Distance(shown, ground) <= 64) continue;
        ++ink;
        drawn += Distance(cursors.pixel(row.left() + 2 + x, row.top() + 2 + y), ground) > 32;
      }
    }
    EXPECT_GT(ink, 0) << value.toStdString();
    EXPECT_GE(drawn * 10, ink * 9) << value.toStdString() << ": " << drawn << " of " << ink;
  }
  EXPECT_GE(pictures, 10);
  DropDown("Font.Charset", "dropdown-charsets");
}

TEST_F(GraphicGallery, PenAndBrushStyles) {
  TPen pen;
  TBrush brush;
  inspector->Add(&pen);
  form->ShowForm();
  QApplication::processEvents();
  inspector->InplaceEditor()->SetDropDownRows(8);
  // Left of each pen style's name, a line across the inside of a framed
  // sample twice the row's height wide: none for psClear, whole for the
  // solid ones, broken for the others.
  const QImage pens = DropDown("Style", "dropdown-pen-styles");
  const auto penRows = ShownRows();
  ASSERT_EQ(penRows.size(), 7u);
  for (const auto& [value, row] : penRows) {
    const int length = 2 * row.height() - 4;
    const int inked = PixelsOf(pens, row.left() + 2, row.left() + 1 + length, row.top() + row.height() / 2, clWindowText);
    if (value == "psClear") EXPECT_EQ(inked, 0);
    else if (value == "psSolid" || value == "psInsideFrame") EXPECT_EQ(inked, length) << value.toStdString();
    else EXPECT_TRUE(inked > 0 && inked < length) << value.toStdString() << " " << inked;
  }
  // Left of each brush style's name, a square filled with the style: empty
  // for bsClear, full for bsSolid, a pattern of both colours for the others.
  inspector->Clear();
  inspector->Add(&brush);
  const QImage brushes = DropDown("Style", "dropdown-brush-styles");
  const auto brushRows = ShownRows();
  ASSERT_EQ(brushRows.size(), 8u);
  for (const auto& [value, row] : brushRows) {
    const QRect inside(row.left() + 2, row.top() + 2, row.height() - 4, row.height() - 4);
    int inked = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
      inked += PixelsOf(brushes, inside.left(), inside.right(), y, clWindowText);
    const int all = inside.width() * inside.height();
    if (value == "bsClear") EXPECT_EQ(inked, 0);
    else if (value == "bsSolid") EXPECT_EQ(inked, all);
    else EXPECT_TRUE(inked > 0 && inked < all) << value.toStdString() << " " << inked;
  }
}

TEST_F(GraphicGallery, TheStringListDialog) {
  TELStringsEditorDlg dialog(nullptr);
  TStringList lines(QStringList{"First line", "Second line", "Third line"});
  dialog.SetLines(lines);
  QImage picture;
  dialogs->answerModal = [&](TCustomForm& shown) {
    QApplication::processEvents();
    picture = shown.Widget()->grab().toImage();
  };
  EXPECT_FALSE(dialog.Execute());
  ASSERT_FALSE(picture.isNull());
  picture.save(PicturePath("strings-dialog"));
  EXPECT_EQ(dialog.LineCountLabel()->Caption(), "3 lines");
  EXPECT_GT(ColourCount(picture, dialog.Memo()->BoundsRect()), 2);
}

}  // namespace
