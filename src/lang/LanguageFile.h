// What a language/GUI file stores of the movie panel, and the one writer of
// Save. The translator reads the same keys back (Translator.h): a panel
// control N has the layout keys N.Left, N.Top, N.Width, N.Height, N.Visible
// and N.Anchors, and a static text also N.Caption, all in the section named
// after the panel's class. The file information goes to "FileInformation".
#pragma once

#include "lang/Translator.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>
#include <optional>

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

// The layout a file gave the panel when it was applied. Save writes a
// control's layout keys with the file's values until the user changes the
// control: a static text sizes itself to its caption in this machine's font,
// and the re-layout for the screen's resolution scales every control, and
// neither is a change of the file. A control the user changed (moved,
// resized, a value written in the inspector, an undo or redo of such a step,
// another caption), and a key the file did not give, are written as the
// control stands.
class TLoadedLayout {
 public:
  // Forgets the file: every control is written as it stands (after Reset
  // GUI, before the next file is applied).
  void Clear() { m_controls.clear(); }
  // A line the translator applied: a layout value of a control is kept
  // (the later of two lines of one key, as on the control).
  void TakeLine(const TLineReport& report);
  // The captions of the panel's children once the file is applied.
  void TakeCaptions(const TWinControl& panel);
  // The user changed the control: it is written as it stands from now on.
  void ControlChanged(const QString& name) { m_controls.remove(name); }
  // The text Save writes for a layout property of a control.
  QString FileText(const TControl& control, const TLayoutProperty& property) const;

 private:
  struct TControlValues {
    QHash<QString, QString> fromFile;  // by property name
    std::optional<QString> caption;    // once the file was applied
  };
  QHash<QString, TControlValues> m_controls;  // by control name
};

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
// caption (static texts) and its six layout keys (their texts as `loaded`
// gives them), and finally every static text's caption, and last the keys
// typed elsewhere. A child without a name is the star image and is given its
// name "StarRating" first.
void SaveLanguageFile(const QString& fileName, const TFileInformation& info, TWinControl& panel, bool customLayout,
                      const TLoadedLayout& loaded, const std::vector<TKeyWrite>& typed = {});
// The same keys, written into an update the caller brackets (Save as adds
// "Name" to them).
void WriteLanguageFileKeys(TIniFile& ini, const TFileInformation& info, TWinControl& panel, bool customLayout,
                           const TLoadedLayout& loaded, const std::vector<TKeyWrite>& typed = {});
