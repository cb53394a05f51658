// What a language/GUI file stores of the movie panel, and the one writer of
// Save. The translator reads the same keys back (Translator.h): a panel
// control N has the layout keys N.Left, N.Top, N.Width, N.Height, N.Visible
// and N.Anchors, and a static text also N.Caption, all in the section named
// after the panel's class. The file information goes to "FileInformation".
#pragma once

#include <QString>

#include <array>
#include <vector>

class TControl;
class TIniFile;
class TWinControl;

// One layout property of a panel control: its name as the metadata and the
// file's keys spell it, and its value as the file stores it (decimal
// integers; Visible as "1" or "0", Anchors as the bit mask 0 to 15).
struct TLayoutProperty {
  const char* Name;
  QString (*FileText)(const TControl& control);
};

// The layout properties in the order Save writes them.
const std::array<TLayoutProperty, 6>& LayoutProperties();
// Whether a property name is one of the layout properties, letter case as
// the metadata spells it.
bool IsLayoutProperty(const QString& name);
// The property a static text's caption is stored under.
inline constexpr char kCaptionProperty[] = "Caption";

// The file-information fields as the main window holds their texts.
struct TFileInformation {
  QString Version;
  QString Authors;
  QString Comments;
};

// A key typed for the file elsewhere (the Texts window), written as it is.
struct TKeyWrite {
  QString Section;
  QString Key;
  QString Value;
};

// Writes Save's keys into the file, in one replacement at the end, so a
// failure leaves the file as it was (EIniFileError): "VersionFormat",
// "Version", "Authors", "Comments", "CustomGUI" ("yes" with a custom layout),
// then, with a custom layout, for each child of the panel in child order its
// caption (static texts) and its six layout keys, and finally every static
// text's caption, and last the keys typed elsewhere. A child without a name
// is the star image and is given its name "StarRating" first.
void SaveLanguageFile(const QString& fileName, const TFileInformation& info, TWinControl& panel, bool customLayout,
                      const std::vector<TKeyWrite>& typed = {});
// The same keys, written into an update the caller brackets (Save as adds
// "Name" to them).
void WriteLanguageFileKeys(TIniFile& ini, const TFileInformation& info, TWinControl& panel, bool customLayout,
                           const std::vector<TKeyWrite>& typed = {});
