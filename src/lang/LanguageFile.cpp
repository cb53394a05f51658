#include "lang/LanguageFile.h"

#include "lang/IniFile.h"
#include "toolkit/Control.h"
#include "toolkit/Label.h"
#include "toolkit/WinControl.h"

#include <algorithm>

namespace {

QString Number(int value) { return QString::number(value); }

const std::array<TLayoutProperty, 6> kLayoutProperties{{
    {"Left", [](const TControl& c) { return Number(c.Left()); }},
    {"Top", [](const TControl& c) { return Number(c.Top()); }},
    {"Width", [](const TControl& c) { return Number(c.Width()); }},
    {"Height", [](const TControl& c) { return Number(c.Height()); }},
    {"Visible", [](const TControl& c) { return c.Visible() ? QStringLiteral("1") : QStringLiteral("0"); }},
    {"Anchors", [](const TControl& c) { return Number(AnchorsToInt(c.Anchors())); }},
}};

// A memo's text as one value of the file: without the line break that adding
// a line leaves at its end; a line break inside becomes "|", the file's own
// mark for it, since a value cannot span lines.
QString MemoValue(const QString& text) {
  QString value = text.endsWith(QLatin1String("\r\n")) ? text.chopped(2) : text;
  value.replace(QLatin1String("\r\n"), QLatin1String("|"));
  value.replace(QLatin1Char('\r'), QLatin1Char('|')).replace(QLatin1Char('\n'), QLatin1Char('|'));
  return value;
}

QString Key(const TControl& control, const char* property) {
  return control.Name() + QLatin1Char('.') + QLatin1String(property);
}

void WriteCaption(TIniFile& ini, const QString& section, const TControl& control) {
  if (dynamic_cast<const TStaticText*>(&control)) ini.WriteString(section, Key(control, kCaptionProperty), control.Caption());
}

}  // namespace

const std::array<TLayoutProperty, 6>& LayoutProperties() { return kLayoutProperties; }

bool IsLayoutProperty(const QString& name) {
  return std::any_of(kLayoutProperties.begin(), kLayoutProperties.end(),
                     [&name](const TLayoutProperty& p) { return name == QLatin1String(p.Name); });
}

void TLoadedLayout::TakeLine(const TLineReport& report) {
  const auto* control = dynamic_cast<const TControl*>(report.Target.Instance);
  if (report.Outcome != TLineOutcome::Applied || !control || !report.Target.Prop ||
      !IsLayoutProperty(report.Target.Prop->Name))
    return;
  m_controls[control->Name()].fromFile.insert(report.Target.Prop->Name, report.Value);
}

void TLoadedLayout::TakeCaptions(const TWinControl& panel) {
  for (int i = 0; i < panel.ControlCount(); ++i) {
    const TControl& control = *panel.Controls(i);
    const auto found = m_controls.find(control.Name());
    if (found != m_controls.end()) found->caption = control.Caption();
  }
}

QString TLoadedLayout::FileText(const TControl& control, const TLayoutProperty& property) const {
  const auto found = m_controls.constFind(control.Name());
  if (found != m_controls.constEnd() && found->caption == control.Caption()) {
    const auto value = found->fromFile.constFind(QLatin1String(property.Name));
    if (value != found->fromFile.constEnd()) return *value;
  }
  return property.FileText(control);
}

void SaveLanguageFile(const QString& fileName, const TFileInformation& info, TWinControl& panel, bool customLayout,
                      const TLoadedLayout& loaded, const std::vector<TKeyWrite>& typed) {
  TIniFile ini(fileName);
  // The keys reach the file together at EndUpdate; a failure before leaves
  // the file as it was.
  ini.BeginUpdate();
  WriteLanguageFileKeys(ini, info, panel, customLayout, loaded, typed);
  ini.EndUpdate();
}

void WriteLanguageFileKeys(TIniFile& ini, const TFileInformation& info, TWinControl& panel, bool customLayout,
                           const TLoadedLayout& loaded, const std::vector<TKeyWrite>& typed) {
  const QString information = QStringLiteral("FileInformation");
  const QString section = panel.ClassName();
  ini.WriteString(information, QStringLiteral("VersionFormat"), QStringLiteral("4.0.6.4"));
  ini.WriteString(information, QStringLiteral("Version"), info.Version);
  ini.WriteString(information, QStringLiteral("Authors"), MemoValue(info.Authors));
  ini.WriteString(information, QStringLiteral("Comments"), MemoValue(info.Comments));
  ini.WriteString(information, QStringLiteral("CustomGUI"), customLayout ? QStringLiteral("yes") : QStringLiteral("no"));
  if (customLayout) {
    for (int i = 0; i < panel.ControlCount(); ++i) {
      TControl& c = *panel.Controls(i);
      // The one control that has lost its name is the star image.
      if (c.Name().isEmpty()) c.SetName(QStringLiteral("StarRating"));
      WriteCaption(ini, section, c);
      for (const TLayoutProperty& p : kLayoutProperties) ini.WriteString(section, Key(c, p.Name), loaded.FileText(c, p));
    }
  }
  // Every static text's caption, also when no layout is written. With a
  // layout each caption went in just before its control's layout keys, so
  // that a file lacking them gets the key order the stored files have
  // (N.Caption, N.Left, ...); this second write of the same value changes
  // nothing then.
  for (int i = 0; i < panel.ControlCount(); ++i) WriteCaption(ini, section, *panel.Controls(i));
  for (const TKeyWrite& key : typed) ini.WriteString(key.Section, key.Key, key.Value);
}
