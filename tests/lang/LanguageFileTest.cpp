// The keys Save writes into a language/GUI file: the file information, the
// layout of every control of a panel and the captions of its static texts,
// and the layout a file gave, written back for controls that still show it.
#include "lang/LanguageFile.h"

#include "TranslatorSamples.h"
#include "support/TestSupport.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"

#include <functional>
#include <memory>

namespace {

// Builds a panel holding a label and an edit field, named and placed as a language file addresses
// them. The edit is hidden and anchored on three sides, so its Visible and Anchors keys differ
// from the label's.
class LanguageFileTest : public TempDirTest {
 protected:
  LanguageFileTest() {
    panel->SetBounds(0, 0, 300, 200);
    label->SetName(QStringLiteral("LTitle"));
    label->SetCaption(QStringLiteral("Titel:"));
    label->SetParent(panel.get());
    label->SetBounds(8, 10, 40, 17);
    edit->SetName(QStringLiteral("ETitle"));
    edit->SetParent(panel.get());
    edit->SetBounds(56, 8, 200, 21);
    edit->SetAnchors(kAnchorLeft + kAnchorTop + kAnchorRight);
    edit->SetVisible(false);
  }
  // The keys of the panel's section once the file is saved.
  QStringList SavedPanelLines() const {
    // Keeps the lines after the [TSampleFrame] header up to the first empty line, or up to the end
    // of the file if no empty line follows.
    QStringList lines = QString::fromUtf8(ReadFileBytes(file)).split(QStringLiteral("\r\n"));
    lines = lines.mid(lines.indexOf(QStringLiteral("[TSampleFrame]")) + 1);
    return lines.mid(0, lines.indexOf(QString()));
  }
  // Applies the file to the panel as the main window does, noting its layout.
  void Apply(TOrqTranslator& translator) {
    // The translator reports each line it applies, and the captions are noted once the frame is
    // translated, so loaded knows what the file set.
    translator.OnLine = [this](const TLineReport& report) { loaded.TakeLine(report); };
    translator.LoadLanguageFile(file);
    translator.TranslateFrame(panel.get());
    loaded.TakeCaptions(*panel);
  }

  std::unique_ptr<TSampleFrame> panel = std::make_unique<TSampleFrame>(nullptr);
  TStaticText* label = new TStaticText(panel.get());
  TEdit* edit = new TEdit(panel.get());
  // Authors and Comments carry line breaks; the saved file writes each inner break as | and drops
  // the trailing one.
  const TFileInformation info{QStringLiteral("1.2"), QStringLiteral("Anna|anna-address\r\n"),
                              QStringLiteral("First\r\nsecond\r\n")};
  const QString file = Path(QStringLiteral("Deutsch.lng"));
  TLoadedLayout loaded;
};

TEST_F(LanguageFileTest, TheKeysGoIntoTheFileByTheWriteRuleWithAndWithoutACustomLayout) {
  // Auto size is off, so the label keeps the width 40 that the expected output writes.
  label->SetAutoSize(false);
  label->SetBounds(8, 10, 40, 17);
  // With a custom layout, the key the file already had is updated where it stands (ETitle.Width
  // from 9 to 200), and the other keys follow it. Without one, the stale LTitle.Left=99 stays and
  // only the caption is renewed. In that case the missing information section is appended after a
  // blank line.
  const struct {
    const char* what;
    bool customLayout;
    QByteArray before;
    QByteArray after;
  } cases[] = {
      {"custom layout: each control's caption and layout keys in child order, then the captions again", true,
       "[FileInformation]\r\nName=Deutsch\r\n\r\n[TSampleFrame]\r\nETitle.Width=9\r\n",
       "[FileInformation]\r\nName=Deutsch\r\nVersionFormat=4.0.6.4\r\nVersion=1.2\r\n"
       "Authors=Anna|anna-address\r\nComments=First|second\r\nCustomGUI=yes\r\n\r\n"
       "[TSampleFrame]\r\nETitle.Width=200\r\nLTitle.Caption=Titel:\r\nLTitle.Left=8\r\nLTitle.Top=10\r\n"
       "LTitle.Width=40\r\nLTitle.Height=17\r\nLTitle.Visible=1\r\nLTitle.Anchors=3\r\nETitle.Left=56\r\n"
       "ETitle.Top=8\r\nETitle.Height=21\r\nETitle.Visible=0\r\nETitle.Anchors=7\r\n"},
      {"no custom layout: only the captions, the layout keys stay", false,
       "[TSampleFrame]\r\nLTitle.Left=99\r\nLTitle.Caption=Alt\r\n",
       "[TSampleFrame]\r\nLTitle.Left=99\r\nLTitle.Caption=Titel:\r\n\r\n"
       "[FileInformation]\r\nVersionFormat=4.0.6.4\r\nVersion=1.2\r\nAuthors=Anna|anna-address\r\n"
       "Comments=First|second\r\nCustomGUI=no\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(file, c.before);
    SaveLanguageFile(file, info, *panel, c.customLayout, loaded);
    EXPECT_EQ(ReadFileBytes(file), c.after);
  }
}

TEST_F(LanguageFileTest, AControlWithoutANameIsSavedAsTheStarImage) {
  edit->SetName(QString());
  SaveLanguageFile(file, info, *panel, true, loaded);
  // Saving gives the unnamed control the name StarRating, so afterwards both the control and its
  // keys carry that name.
  EXPECT_EQ(edit->Name(), "StarRating");
  EXPECT_TRUE(ReadFileBytes(file).contains("\r\nStarRating.Left=56\r\n"));
}

// The label sizes itself to its caption, so the width the file gives it is
// not the width it shows.
const QByteArray kLoadedFile =
    "[TSampleFrame]\r\nLTitle.Caption=Titel:\r\nLTitle.Left=12\r\nLTitle.Top=10\r\nLTitle.Width=69\r\n"
    "LTitle.Height=17\r\nLTitle.Visible=1\r\nLTitle.Anchors=3\r\nETitle.Left=56\r\nETitle.Width=0200\r\n";

// The file writes ETitle.Width as 0200, so a saved 0200 is the file's text, while a saved 200 is
// the control's own value.
TEST_F(LanguageFileTest, ControlsStillShowingWhatTheFileGaveThemAreWrittenWithTheFilesValues) {
  WriteFileBytes(file, kLoadedFile);
  TOrqTranslator translator(nullptr);
  Apply(translator);
  // The label sized itself to its caption after the file was applied, so a saved Width=69 can only
  // have come from the file.
  ASSERT_NE(label->Width(), 69);
  SaveLanguageFile(file, info, *panel, true, loaded);
  // The file's lines stay as they were; the keys the file lacked come with
  // the controls' values.
  EXPECT_EQ(SavedPanelLines(), QStringList({"LTitle.Caption=Titel:", "LTitle.Left=12", "LTitle.Top=10",
                                            "LTitle.Width=69", "LTitle.Height=17", "LTitle.Visible=1",
                                            "LTitle.Anchors=3", "ETitle.Left=56", "ETitle.Width=0200", "ETitle.Top=8",
                                            "ETitle.Height=21", "ETitle.Visible=0", "ETitle.Anchors=7"}));
}

TEST_F(LanguageFileTest, AControlShowingAnythingElseIsWrittenAsItStands) {
  const struct {
    const char* what;
    std::function<void(TOrqTranslator&)> before;  // before the file is applied
    std::function<void()> after;                   // once it is applied
    QString left;
    QString fieldWidth;  // the field is not changed: the file's value while the file's layout holds
  } cases[] = {
      {"moved by one step",
       {},
       [this] {
         // Moving the label and reporting the change touches only the label, so its Left is
         // written as 13 while the field keeps the file's 0200.
         label->SetLeft(13);
         loaded.ControlChanged(QStringLiteral("LTitle"));
       },
       "13", "0200"},
      {"another caption", {}, [this] { label->SetCaption(QStringLiteral("Der Titel des Films:")); }, "12", "0200"},
      {"the layout replaced", {}, [this] { loaded.Clear(); }, "12", "200"},
      {"the layout not loaded", [](TOrqTranslator& t) { t.SetLoadGUI(false); }, {}, "8", "200"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share the fixture's controls and the noted layout, so each pass restores the
    // caption and bounds, clears what was noted and rewrites the file.
    label->SetCaption(QStringLiteral("Titel:"));
    label->SetBounds(8, 10, 40, 17);
    loaded.Clear();
    WriteFileBytes(file, kLoadedFile);
    TOrqTranslator translator(nullptr);
    // before runs ahead of loading, as turning the layout off has to; after runs once the file is
    // applied.
    if (c.before) c.before(translator);
    Apply(translator);
    if (c.after) c.after();
    SaveLanguageFile(file, info, *panel, true, loaded);
    const QStringList lines = SavedPanelLines();
    EXPECT_TRUE(lines.contains("LTitle.Left=" + c.left)) << lines.join(' ').toStdString();
    // In every case the label is written with its own width, not the file's 69. When the layout is
    // cleared or never loaded, the field's width is its own 200, and Left is 12 or the untouched
    // 8.
    EXPECT_TRUE(lines.contains("LTitle.Width=" + QString::number(label->Width()))) << lines.join(' ').toStdString();
    EXPECT_TRUE(lines.contains("ETitle.Width=" + c.fieldWidth)) << lines.join(' ').toStdString();
  }
}

TEST(LanguageFileProperties, TheLayoutPropertiesAreTheSixTheFileStoresAsTheMetadataSpellsThem) {
  QStringList names;
  // The order Left, Top, Width, Height, Visible, Anchors is also the order in which a saved
  // control's layout keys appear.
  for (const TLayoutProperty& p : LayoutProperties()) names << QLatin1String(p.Name);
  EXPECT_EQ(names, QStringList({"Left", "Top", "Width", "Height", "Visible", "Anchors"}));
  for (const char* name : {"Left", "Anchors", "Visible"}) EXPECT_TRUE(IsLayoutProperty(QLatin1String(name))) << name;
  // The match goes by exact spelling, so left is refused, and so are Caption, Name and
  // ClientWidth.
  for (const char* name : {"left", "Caption", "Name", "ClientWidth"})
    EXPECT_FALSE(IsLayoutProperty(QLatin1String(name))) << name;
}

}  // namespace
