// The keys Save writes into a language/GUI file: the file information, the
// layout of every control of a panel and the captions of its static texts.
#include "lang/LanguageFile.h"

#include "support/TestSupport.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"

#include <memory>

namespace {

class LanguageFileTest : public TempDirTest {
 protected:
  LanguageFileTest() {
    panel->SetBounds(0, 0, 300, 200);
    label->SetName(QStringLiteral("LTitle"));
    label->SetAutoSize(false);
    label->SetCaption(QStringLiteral("Titel:"));
    label->SetParent(panel.get());
    label->SetBounds(8, 10, 40, 17);
    edit->SetName(QStringLiteral("ETitle"));
    edit->SetParent(panel.get());
    edit->SetBounds(56, 8, 200, 21);
    edit->SetAnchors(kAnchorLeft + kAnchorTop + kAnchorRight);
    edit->SetVisible(false);
  }
  std::unique_ptr<TPanel> panel = std::make_unique<TPanel>(nullptr);
  TStaticText* label = new TStaticText(panel.get());
  TEdit* edit = new TEdit(panel.get());
  const TFileInformation info{QStringLiteral("1.2"), QStringLiteral("Anna|anna-address\r\n"),
                              QStringLiteral("First\r\nsecond\r\n")};
};

TEST_F(LanguageFileTest, TheKeysGoIntoTheFileByTheWriteRuleWithAndWithoutACustomLayout) {
  const struct {
    const char* what;
    bool customLayout;
    QByteArray before;
    QByteArray after;
  } cases[] = {
      {"custom layout: each control's caption and layout keys in child order, then the captions again", true,
       "[FileInformation]\r\nName=Deutsch\r\n\r\n[TPanel]\r\nETitle.Width=9\r\n",
       "[FileInformation]\r\nName=Deutsch\r\nVersionFormat=4.0.6.4\r\nVersion=1.2\r\n"
       "Authors=Anna|anna-address\r\nComments=First|second\r\nCustomGUI=yes\r\n\r\n"
       "[TPanel]\r\nETitle.Width=200\r\nLTitle.Caption=Titel:\r\nLTitle.Left=8\r\nLTitle.Top=10\r\n"
       "LTitle.Width=40\r\nLTitle.Height=17\r\nLTitle.Visible=1\r\nLTitle.Anchors=3\r\nETitle.Left=56\r\n"
       "ETitle.Top=8\r\nETitle.Height=21\r\nETitle.Visible=0\r\nETitle.Anchors=7\r\n"},
      {"no custom layout: only the captions, the layout keys stay", false,
       "[TPanel]\r\nLTitle.Left=99\r\nLTitle.Caption=Alt\r\n",
       "[TPanel]\r\nLTitle.Left=99\r\nLTitle.Caption=Titel:\r\n\r\n"
       "[FileInformation]\r\nVersionFormat=4.0.6.4\r\nVersion=1.2\r\nAuthors=Anna|anna-address\r\n"
       "Comments=First|second\r\nCustomGUI=no\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = Path(QStringLiteral("Deutsch.lng"));
    WriteFileBytes(file, c.before);
    SaveLanguageFile(file, info, *panel, c.customLayout);
    EXPECT_EQ(ReadFileBytes(file), c.after);
  }
}

TEST_F(LanguageFileTest, AControlWithoutANameIsSavedAsTheStarImage) {
  edit->SetName(QString());
  const QString file = Path(QStringLiteral("Deutsch.lng"));
  SaveLanguageFile(file, info, *panel, true);
  EXPECT_EQ(edit->Name(), "StarRating");
  EXPECT_TRUE(ReadFileBytes(file).contains("\r\nStarRating.Left=56\r\n"));
}

TEST(LanguageFileProperties, TheLayoutPropertiesAreTheSixTheFileStoresAsTheMetadataSpellsThem) {
  QStringList names;
  for (const TLayoutProperty& p : LayoutProperties()) names << QLatin1String(p.Name);
  EXPECT_EQ(names, QStringList({"Left", "Top", "Width", "Height", "Visible", "Anchors"}));
  for (const char* name : {"Left", "Anchors", "Visible"}) EXPECT_TRUE(IsLayoutProperty(QLatin1String(name))) << name;
  for (const char* name : {"left", "Caption", "Name", "ClientWidth"})
    EXPECT_FALSE(IsLayoutProperty(QLatin1String(name))) << name;
}

}  // namespace
