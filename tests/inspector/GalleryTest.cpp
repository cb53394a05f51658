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
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "support/Sharpness.h"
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

// The page and the colour drop-down at the scales of laptop and 4K screens:
// the row names are as sharp as Qt's own text at that scale, the lines fall
// on whole device pixels, and the dotted row lines stay one device pixel.
TEST_F(GraphicGallery, SharpAtEveryScreenScale) {
  inspector->Add(memo);
  form->ShowForm();
  QApplication::processEvents();
  TELPropertyInspectorItem* cursor = Row("Cursor");
  inspector->SetRow(Row("Color")->Row());
  const QColor face = ColorToQColor(inspector->Color());
  const QColor ink = ColorToQColor(inspector->Font().Color());
  const QFont font = inspector->Font().ToQFont();
  for (const qreal ratio : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage page = RenderAt(inspector->Widget(), ratio);
    page.save(PicturePath(qPrintable(QStringLiteral("inspector-at-%1x").arg(ratio))));
    // The name "Cursor", beside Qt's own drawing of it at this scale.
    const QRect cell = inspector->CellRect(0, cursor->Row());
    const QSize textSize(QFontMetrics(font).horizontalAdvance(cursor->Caption()), QFontMetrics(font).height());
    const QRect name(cell.left() + cursor->Indent() + 13, cell.top() + 1, textSize.width(), textSize.height());
    const QImage reference = ReferenceText(cursor->Caption(), font, ink, face, textSize, ratio);
    const double own = HalfToneShare(reference, reference.rect(), ink, face);
    const double shown = HalfToneShare(page, DevicePixels(page, name), ink, face);
    EXPECT_LE(shown, own + 0.05) << "Qt's own text: " << own;
    if (ratio == 2) {
      // The measure tells a ghosted name from a sharp one: the cell painted
      // at 1x and scaled up, as a screen would scale it, fails it.
      const QImage ghost = inspector->CellImage(0, cursor->Row()).scaled(cell.width() * 2, cell.height() * 2);
      const QRect ghostName(2 * (cursor->Indent() + 13), 2, 2 * textSize.width(), 2 * textSize.height());
      EXPECT_GT(HalfToneShare(ghost, ghostName, ink, face), own + 0.05);
    }
    // The caption column's separator: a shadow and a light line on whole
    // device pixels, no blend between them and the face.
    const QRect separator(cell.right() - 3, cell.top() + 3, 5, cell.height() - 6);
    EXPECT_TRUE(OnlyColours(page, DevicePixels(page, separator),
                            {face, ColorToQColor(clBtnShadow), ColorToQColor(clBtnHighlight), ColorToQColor(clWindow)}));
    // The dotted line under the row: dots one device pixel apart on one of
    // the row's last device rows, the face on the rows above it.
    const QRect cursorCell = inspector->CellRect(1, cursor->Row());
    const int last = static_cast<int>(std::floor((cursorCell.top() + cursorCell.height()) * ratio)) - 1;
    const int x = static_cast<int>(std::ceil((cursorCell.right() - 12) * ratio));
    const QColor shadow = ColorToQColor(clBtnShadow);
    const auto dotted = [&](int y) {
      const QRgb a = page.pixel(x, y);
      const QRgb b = page.pixel(x + 1, y);
      return a != b && (a == shadow.rgb() || b == shadow.rgb());
    };
    const int line = dotted(last) ? last : last - 1;
    ASSERT_TRUE(dotted(line));
    EXPECT_TRUE(OnlyColours(page, QRect(x, line - 2, 6, 2), {face}));
  }
  // The colour drop-down: its names as sharp as Qt's text, its swatches'
  // frames on whole device pixels.
  inspector->InplaceEditor()->SetDropDownRows(6);
  inspector->InplaceEditor()->DropDown();
  ASSERT_TRUE(inspector->InplaceEditor()->ListVisible());
  TPopupListBox& list = inspector->InplaceEditor()->PickList();
  QWidget* popup = inspector->InplaceEditor()->PickListPopup().Widget();
  QApplication::processEvents();
  const int entry = 1;
  const QRect row = list.ItemRect(entry).translated(list.Left(), list.Top());
  const QString text = list.Items()[entry];
  const QColor listInk = ColorToQColor(list.Font().Color());
  const QColor listGround = ColorToQColor(list.Color());
  const QFont listFont = list.Font().ToQFont();
  const QSize textSize(QFontMetrics(listFont).horizontalAdvance(text), QFontMetrics(listFont).height());
  for (const qreal ratio : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage picture = RenderAt(popup, ratio);
    picture.save(PicturePath(qPrintable(QStringLiteral("dropdown-colours-at-%1x").arg(ratio))));
    const QImage reference = ReferenceText(text, listFont, listInk, listGround, textSize, ratio);
    const double own = HalfToneShare(reference, reference.rect(), listInk, listGround);
    // The text stands right of the swatch, which is as wide as a row is high.
    const QRect name(row.left() + row.height() + 2, row.top(), row.width() - row.height() - 2, row.height());
    EXPECT_LE(HalfToneShare(picture, DevicePixels(picture, name), listInk, listGround), own + 0.05)
        << "Qt's own text: " << own;
    const QRect swatch(row.left(), row.top(), row.height(), row.height());
    EXPECT_TRUE(OnlyColours(picture, DevicePixels(picture, swatch),
                            {listGround, ColorToQColor(clBlack), ColorToQColor(static_cast<TColor>(IdentToInt(text, ColorIdents()).value_or(clBlack)))}));
  }
  inspector->InplaceEditor()->CloseUp(false);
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
