/*
 * Builds the Texts window from toolkit controls: a filter panel, the table over a filter proxy of
 * the texts model, and a summary line. Open records the file and folder, refills the reference
 * choices and calls Reload, which rebuilds the model's table from both files while keeping the
 * translations the old table showed. Cell edits go out through OnCommit with the row's section and
 * key. The shortcuts call OnUndo, OnRedo and OnSave as the owner sets them.
 */
#include "app/TextsWindow.h"

#include "prefs/UserSettings.h"
#include "toolkit/Application.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Edit.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/TableView.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QShortcut>
#include <QTableView>

namespace {

// "All" comes first, so a state box index i above 0 stands for kStates[i - 1]: index 3, "Missing",
// maps to kStates[2].
const char* const kStateNames[] = {"All", "Translated", "Same as reference", "Missing", "Obsolete", "Problem"};
const TTextState kStates[] = {TTextState::Translated, TTextState::SameAsReference, TTextState::Missing,
                              TTextState::Obsolete, TTextState::Problem};

// Creates a control owned by owner, names it and places it inside parent.
template <typename T>
T* Place(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height) {
  auto* c = new T(owner);
  c->SetName(QString::fromLatin1(name));
  c->SetParent(parent);
  c->SetBounds(left, top, width, height);
  return c;
}

}  // namespace

const TClassInfo& TTextsWindow::StaticClass() {
  static const TClassInfo info("TTextsWindow", &TForm::StaticClass());
  return info;
}

TTextsWindow::TTextsWindow(TComponent* owner) : TForm(owner) {
  SetName(QStringLiteral("TextsWindow"));
  SetCaption(QStringLiteral("Texts"));
  SetClientSize(760, 480);
  // The filter panel (62 high), the table (396 high) and the summary panel (22 high, from 458)
  // fill the 480-high client area.
  auto* top = Place<TPanel>(this, this, "PanelFilter", 0, 0, 760, 62);
  top->SetAlign(TAlign::alTop);
  top->SetBevelOuter(TBevelCut::bvNone);
  Place<TLabel>(this, top, "LReference", 8, 11, 70, 13)->SetCaption(QStringLiteral("Reference:"));
  m_reference = Place<TComboBox>(this, top, "CBReference", 80, 7, 220, 21);
  m_reference->SetStyle(TComboBoxStyle::csDropDownList);
  // A reference picked by hand is remembered in the user settings for the next Open and shown at
  // once.
  m_reference->OnChange = [this](TObject*) {
    OpenUserSettings()->setValue(QStringLiteral("Texts/Reference"), ReferenceName());
    Reload();
  };
  Place<TLabel>(this, top, "LState", 8, 39, 70, 13)->SetCaption(QStringLiteral("Show:"));
  m_state = Place<TComboBox>(this, top, "CBState", 80, 35, 160, 21);
  m_state->SetStyle(TComboBoxStyle::csDropDownList);
  for (const char* name : kStateNames) m_state->Items().Add(QString::fromLatin1(name));
  m_state->SetItemIndex(0);
  m_state->OnChange = [this](TObject*) { StateChanged(); };
  Place<TLabel>(this, top, "LSearch", 256, 39, 50, 13)->SetCaption(QStringLiteral("Search:"));
  m_search = Place<TEdit>(this, top, "ESearch", 310, 35, 240, 21);
  // The filter follows every keystroke.
  m_search->OnChange = [this](TObject*) { m_filter.SetSearch(m_search->GetText()); };

  auto* bottom = Place<TPanel>(this, this, "PanelSummary", 0, 458, 760, 22);
  bottom->SetAlign(TAlign::alBottom);
  bottom->SetBevelOuter(TBevelCut::bvNone);
  m_summary = Place<TLabel>(this, bottom, "LSummary", 8, 4, 740, 13);

  m_table = Place<TTableView>(this, this, "TableTexts", 0, 62, 760, 396);
  m_table->SetAlign(TAlign::alClient);
  m_filter.setSourceModel(&m_model);
  m_table->SetModel(&m_filter);
  QHeaderView* header = m_table->View()->horizontalHeader();
  // Only the first four columns get widths; the state column keeps the header's default.
  const int widths[] = {80, 160, 180, 180};
  for (int i = 0; i < 4; ++i) header->resizeSection(i, widths[i]);
  m_table->OnCellDblClick = [this](const QModelIndex& index) {
    if (!m_model.Table() || !OnRowDblClick) return;
    // The view's index belongs to the filter, so it is mapped back to the model row.
    const TTextRow& row = m_model.Table()->Row(m_filter.mapToSource(index).row());
    OnRowDblClick(row.Section, row.Key);
  };
  m_model.OnCommit = [this](int row, const QString& text) {
    const TTextRow& r = m_model.Table()->Row(row);
    // Without an OnCommit handler the text goes straight into the row.
    if (OnCommit)
      OnCommit(r.Section, r.Key, text);
    else
      SetTranslation(r.Section, r.Key, text);
  };
  // The summary is rewritten after every row change and every table rebuild.
  QObject::connect(&m_model, &QAbstractItemModel::dataChanged, [this] { ShowSummary(); });
  QObject::connect(&m_model, &QAbstractItemModel::modelReset, [this] { ShowSummary(); });
  // Each shortcut keeps a pointer to the handler member rather than a copy, so a handler set after
  // construction is the one run. An empty handler does nothing, and a set one runs through
  // Application().Guard.
  const auto shortcut = [this](QKeySequence keys, std::function<void()>* run) {
    auto* s = new QShortcut(keys, Widget());
    QObject::connect(s, &QShortcut::activated, [run] {
      if (*run) Application().Guard(*run);
    });
  };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &OnUndo);
  shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &OnRedo);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &OnRedo);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &OnSave);
}

void TTextsWindow::Open(const QString& fileName, const QString& languageFolder) {
  m_fileName = fileName;
  m_folder = languageFolder;
  SetCaption(QStringLiteral("Texts - ") + QFileInfo(fileName).fileName());
  const QString remembered = OpenUserSettings()->value(QStringLiteral("Texts/Reference")).toString();
  const QString own = QFileInfo(fileName).fileName();
  // OnChange is detached while the box is refilled, so the refill neither overwrites the
  // remembered reference nor reloads; Reload then runs once.
  const auto previous = std::exchange(m_reference->OnChange, nullptr);
  m_reference->Items().Clear();
  // Lists the folder's .lng files by name, leaving out the open file itself, letter case ignored.
  const QStringList files = QDir(languageFolder).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name);
  for (const QString& file : files)
    if (file.compare(own, Qt::CaseInsensitive) != 0) m_reference->Items().Add(file);
  // Choice order: the remembered file, then English.lng, then the first file; with no files the
  // choice is -1 and ReferenceName is empty.
  int choice = m_reference->Items().IndexOf(remembered);
  if (choice < 0) choice = m_reference->Items().IndexOf(QStringLiteral("English.lng"));
  if (choice < 0 && m_reference->Items().Count() > 0) choice = 0;
  m_reference->SetItemIndex(choice);
  m_reference->OnChange = previous;
  Reload();
}

QString TTextsWindow::ReferenceName() const {
  const int index = m_reference->ItemIndex();
  return index < 0 ? QString() : m_reference->Items()[index];
}

void TTextsWindow::ChooseReference(const QString& fileName) {
  m_reference->SetItemIndex(m_reference->Items().IndexOf(fileName));
  OpenUserSettings()->setValue(QStringLiteral("Texts/Reference"), ReferenceName());
  Reload();
}

void TTextsWindow::Reload() {
  // Keys typed here and not yet saved stay what they are.
  std::vector<std::pair<std::pair<QString, QString>, QString>> typed;
  // Every translation the current table shows is gathered first, then set again on the rebuilt
  // table wherever it differs, so changing the reference keeps unsaved typing.
  if (const TTranslationTable* old = m_model.Table())
    for (int i = 0; i < old->RowCount(); ++i)
      if (old->Row(i).HasTranslation) typed.push_back({{old->Row(i).Section, old->Row(i).Key}, old->Row(i).Translation});
  const std::optional<TLanguageTexts> texts = TLanguageTexts::FromFile(m_fileName);
  const QString reference = ReferenceName();
  // No reference means an empty reference set; a file that cannot be read is treated as empty too.
  const std::optional<TLanguageTexts> referenceTexts =
      reference.isEmpty() ? std::optional<TLanguageTexts>(TLanguageTexts()) : TLanguageTexts::FromFile(QDir(m_folder).filePath(reference));
  m_model.SetTable(std::make_unique<TTranslationTable>(texts.value_or(TLanguageTexts()),
                                                       referenceTexts.value_or(TLanguageTexts())));
  // SetTranslation skips keys the new table lacks.
  for (const auto& [key, text] : typed)
    if (Translation(key.first, key.second) != text) SetTranslation(key.first, key.second, text);
}

void TTextsWindow::SetTranslation(const QString& section, const QString& key, const std::optional<QString>& text) {
  const TTranslationTable* table = m_model.Table();
  const int row = table ? table->Find(section, key) : -1;
  if (row >= 0) m_model.SetTranslation(row, text);
}

std::optional<QString> TTextsWindow::Translation(const QString& section, const QString& key) const {
  const TTranslationTable* table = m_model.Table();
  const int row = table ? table->Find(section, key) : -1;
  // A row without a translation and an unknown key both give nothing.
  if (row < 0 || !table->Row(row).HasTranslation) return std::nullopt;
  return table->Row(row).Translation;
}

void TTextsWindow::ShowSummary() { m_summary->SetCaption(m_model.Table() ? m_model.Table()->Summary() : QString()); }

void TTextsWindow::StateChanged() {
  const int index = m_state->ItemIndex();
  // Index 0 ("All") or no selection drops the state filter.
  m_filter.SetState(index <= 0 ? std::nullopt : std::optional<TTextState>(kStates[index - 1]));
}
