/*
 * Builds the designer's main window and drives a language/GUI file through it. A left column holds
 * the toolbar actions, the "Enable editing" box, the component list, the property inspector and
 * the file-information fields; a right column holds the design panel with the movie frame and a
 * layout-problem label. ApplyLanguageFile reads the file, translates the window and frame through
 * the global Translator, records the frame's layout lines in m_loadedLayout and enables Save, Save
 * as and Texts. Designer and inspector edits set m_layoutModified, become undo steps of the
 * designer's history and refresh the problem marks; Save and Save as write the fields, captions
 * and layout back. m_currentFile must be set before Save, Save as or Texts run, and m_guiChoice
 * decides whether a file's layout is loaded, kept or reset.
 */
#include "app/MainWindow.h"

#include "app/Pictures.h"
#include "app/TextEdits.h"
#include "app/TextsWindow.h"
#include "controls/StringListComponent.h"
#include "designer/DesignHistory.h"
#include "designer/DesignPanel.h"
#include "designer/Designer.h"
#include "designer/DesignerArrange.h"
#include "designer/Selection.h"
#include "frame/DefaultLayout.h"
#include "frame/LayoutCheck.h"
#include "frame/MovieFrame.h"
#include "inspector/PropertyInspector.h"
#include "lang/FileEncoding.h"
#include "lang/IniFile.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageFileReader.h"
#include "lang/Translator.h"
#include "lang/LanguageFrame.h"
#include "lang/LanguageDialog.h"
#include "prefs/ProgramSettings.h"
#include "toolkit/SysUtils.h"
#include "toolkit/ActionList.h"
#include "toolkit/Application.h"
#include "toolkit/Buttons.h"
#include "toolkit/ComboBox.h"
#include "toolkit/DateTimePicker.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Edit.h"
#include "toolkit/Image.h"
#include "toolkit/ImageList.h"
#include "toolkit/Label.h"
#include "toolkit/ListView.h"
#include "toolkit/KeyCodes.h"
#include "toolkit/Panel.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/Screen.h"
#include "toolkit/ScopedValue.h"
#include "toolkit/ToolBar.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QScopeGuard>
#include <QShortcut>

#include <algorithm>
#include <utility>

namespace {

// Texts of the catalog application that a language/GUI file translates
// with the rest of this window.
const char* const kMessages[] = {
    "Are you sure you want to delete the selected movies?",
    "Do you want to save the changes to the catalog?",
    "The file %s could not be opened.",
    "The file %s could not be saved.",
    "The catalog has been modified.",
    "No movie is selected.",
    "The picture could not be loaded.",
    "The picture is too large to be stored in the catalog.",
    "Unknown file format.",
    "The catalog was created with a newer version of the program.",
    "Search text not found.",
    "Replace all occurrences?",
    "%d movies found.",
    "Import finished: %d movies added.",
    "Export finished.",
    "The template file could not be found.",
    "Loading catalog...",
    "Saving catalog...",
    "Checking for updates...",
    "Your version is up to date.",
    "A new version is available.",
    "The script contains errors.",
    "The script has finished.",
    "Lend the selected movie to whom?",
    "The movie has been returned.",
    "Invalid number.",
    "Invalid date.",
    "The field cannot be empty.",
    "Restart the program to apply the new language.",
    "The selected language file is damaged.",
    "Print preview",
    "Page %d of %d",
    "Total",
    "Untitled",
};

// Prefix of the window caption; ShowFileInCaption appends " - " and the current file's name to it.
const QString kCaption = QStringLiteral("Vornik GUI designer");

// The file name with its extension replaced by ".lng".
QString WithLngExtension(const QString& fileName) {
  const QFileInfo info(fileName);
  const QString name = info.fileName();
  // Only the last dot counts, and a dot at position 0 is not an extension: "/x/fr.txt" gives
  // "/x/fr.lng", "a.b.c" gives "a.b.lng", ".hidden" gives ".hidden.lng", "notes" gives
  // "notes.lng".
  const int dot = static_cast<int>(name.lastIndexOf(QLatin1Char('.')));
  return info.dir().filePath((dot > 0 ? name.left(dot) : name) + QStringLiteral(".lng"));
}

// "Languages/" is appended directly to the program folder string; the result is the Save as
// dialog's starting folder and decides whether a saved copy becomes the current language.
QString LanguageFolder() { return ProgramFolder() + QStringLiteral("Languages/"); }

// Compares canonical paths, so a link or a relative path to the same file counts as the same; the
// exists checks keep two missing files, whose canonical paths are both empty, from comparing
// equal.
bool IsSameFile(const QString& a, const QString& b) {
  const QFileInfo first(a);
  const QFileInfo second(b);
  return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

// Only files directly in the Languages folder count, not files in its subfolders, because the
// file's own canonical directory must equal the folder's.
bool IsInLanguageFolder(const QString& file) {
  return QFileInfo(file).absoluteDir().canonicalPath() == QDir(LanguageFolder()).canonicalPath();
}

// Position and size in the parent's client pixels, in the order SetBounds takes them.
struct Bounds {
  int left, top, width, height;
};

template <class T>
T* Make(TComponent* owner, TWinControl* parent, const char* name, Bounds b) {
  // Name, parent and bounds are set in that order on the new control, the bounds last.
  auto* c = new T(owner);
  c->SetName(QString::fromLatin1(name));
  c->SetParent(parent);
  c->SetBounds(b.left, b.top, b.width, b.height);
  return c;
}

// A label with the bounds of the table rather than the size of its caption.
TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const char* name, Bounds b, const char* caption) {
  auto* label = new TLabel(owner);
  // Auto-size is turned off before the caption is set, so the caption cannot resize the label and
  // the bounds set last are the ones kept.
  label->SetAutoSize(false);
  label->SetName(QString::fromLatin1(name));
  label->SetCaption(QString::fromLatin1(caption));
  label->SetParent(parent);
  label->SetBounds(b.left, b.top, b.width, b.height);
  return label;
}

}  // namespace

const TClassInfo& TMainForm::StaticClass() {
  // Built once on the first call; registers the class with TForm's info as its parent.
  static const TClassInfo info("TMainForm", &TForm::StaticClass());
  return info;
}

TMainForm::TMainForm(TComponent* owner) : TForm(owner) {
  // Everything up to FinishCreate runs in the loading state. The Create steps depend on their
  // order: the actions and image list must exist before the left column's toolbar buttons use
  // them, and the right column makes m_designer before CreateShortcuts binds undo and redo to its
  // history.
  BeginLoading();
  SetName(QStringLiteral("MainForm"));
  SetCaption(QStringLiteral("Vornik GUI designer"));
  Font().SetName(QString::fromLatin1(kDefaultFontName));
  Font().SetHeight(kDefaultFontHeight);
  SetBorderStyle(TFormBorderStyle::bsSingle);
  SetBorderIcons({TBorderIcon::biSystemMenu, TBorderIcon::biMinimize});
  SetPosition(TPosition::poScreenCenter);
  SetClientSize(787, 637);
  CreateActions();
  CreateLeftColumn();
  CreateRightColumn();
  CreateMessages();
  CreateShortcuts();
  // The event handlers are assigned before FinishCreate, the last step of the build.
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
  FinishCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateActions() {
  // The pictures are added in the order Open, Save, Save as, Reset, Texts, which gives the image
  // indices 0 to 4 that the actions below use.
  m_ilNormal = new TImageList(this);
  m_ilNormal->SetName(QStringLiteral("ILNormal"));
  for (ToolbarPicture p : {ToolbarPicture::Open, ToolbarPicture::Save, ToolbarPicture::SaveAs, ToolbarPicture::Reset,
                           ToolbarPicture::Texts})
    m_ilNormal->Add(TBitmap(ToolbarImage(p)));

  m_actionList = new TActionList(this);
  m_actionList->SetName(QStringLiteral("ActionList"));
  m_actionList->SetImages(m_ilNormal);
  // Each action joins m_actionList, whose image list is m_ilNormal, so its image index picks one
  // of the toolbar pictures.
  auto action = [this](const char* name, const char* caption, const char* hint, int image, TNotifyEvent execute) {
    auto* a = new TAction(this);
    a->SetName(QString::fromLatin1(name));
    a->SetActionList(m_actionList);
    a->SetCaption(QString::fromLatin1(caption));
    a->SetHint(QString::fromLatin1(hint));
    a->SetImageIndex(image);
    a->OnExecute = std::move(execute);
    return a;
  };
  m_actionOpen = action("ActionOpen", "Open", "Open language/GUI file...", 0,
                        [this](TObject* sender) { ActionOpenExecute(sender); });
  m_actionSave = action("ActionSave", "Save", "Save", 1, [this](TObject* sender) { ActionSaveExecute(sender); });
  m_actionSaveAs = action("ActionSaveAs", "Save as", "Save as...", 2,
                          [this](TObject* sender) { ActionSaveAsExecute(sender); });
  m_actionReset = action("ActionReset", "Reset GUI", "Reset GUI to default", 3,
                         [this](TObject* sender) { ActionResetExecute(sender); });
  m_actionTexts = action("ActionTexts", "Texts", "Texts beside a reference language", 4,
                         [this](TObject* sender) { ActionTextsExecute(sender); });
  // Only Open is available until a language file has been applied.
  for (TAction* a : {m_actionSave, m_actionSaveAs, m_actionReset, m_actionTexts}) a->SetEnabled(false);
}

// The toolbar, "Enable editing", the component list, the inspector and the
// file-information fields.
void TMainForm::CreateLeftColumn() {
  m_panelLeft = Make<TPanel>(this, this, "PanelLeft", {0, 0, 233, 637});
  m_panelLeft->SetAlign(TAlign::alLeft);
  auto* dock = Make<TPanel>(this, m_panelLeft, "DockLeft", {1, 1, 231, 26});
  dock->SetBevelOuter(TBevelCut::bvNone);
  m_toolbarLeft = Make<TToolBar>(this, dock, "ToolbarLeft", {0, 0, 231, 26});
  m_toolbarLeft->SetAlign(TAlign::alClient);
  m_toolbarLeft->SetImages(m_ilNormal);
  m_toolbarLeft->SetShowHint(true);
  // A null action makes a separator instead of a button bound to an action.
  auto button = [this](const char* name, TAction* a) {
    auto* b = new TToolButton(this);
    b->SetName(QString::fromLatin1(name));
    b->SetParent(m_toolbarLeft);
    if (a) b->SetAction(a);
    else b->SetStyle(TToolButtonStyle::tbsSeparator);
    return b;
  };
  button("TBOpen", m_actionOpen);
  button("TBSave", m_actionSave);
  button("TBSaveAs", m_actionSaveAs);
  button("TBSeparatorItem1", nullptr);
  button("TBReset", m_actionReset);
  button("TBTexts", m_actionTexts);

  // Stays disabled from FormShow until a file has been applied.
  m_cbLock = Make<TCheckBox>(this, m_panelLeft, "CBLock", {8, 40, 97, 17});
  m_cbLock->SetCaption(QStringLiteral("Enable editing"));
  m_cbLock->OnClick = [this](TObject* sender) { CBLockClick(sender); };
  // The list is sorted, so each item carries its component as its object; selection goes by
  // IndexOfObject and Objects, not by position.
  m_cbNames = Make<TComboBox>(this, m_panelLeft, "CBNames", {8, 64, 217, 21});
  m_cbNames->SetStyle(TComboBoxStyle::csDropDownList);
  m_cbNames->SetSorted(true);
  m_cbNames->OnChange = [this](TObject* sender) { CBNamesChange(sender); };
  m_inspector = Make<TELPropertyInspector>(this, m_panelLeft, "PInspector", {8, 88, 217, 185});
  // Width in pixels of the inspector's name column.
  m_inspector->SetSplitter(108);
  m_inspector->OnFilterProp = [this](TObject* sender, TObject* instance, const TPropInfo& prop, bool& includeProp) {
    PInspectorFilterProp(sender, instance, prop, includeProp);
  };
  m_inspector->OnModified = [this](TObject* sender) { PInspectorModified(sender); };
  // Each write in the inspector is one undo step of the designer.
  m_inspector->OnWriting = [this](TObject*) { m_designer->History().BeginWrite(m_inspector->Objects()); };
  // The file-information block: version, authors and comments, which Save writes back and which
  // are only enabled while editing is on.
  auto* fileProperties = MakeLabel(this, m_panelLeft, "Label1", {8, 368, 217, 17}, "File properties");
  fileProperties->SetAlignment(TAlignment::taCenter);
  MakeLabel(this, m_panelLeft, "Label5", {8, 395, 49, 17}, "Version:");
  m_eVersion = Make<TEdit>(this, m_panelLeft, "EVersion", {64, 392, 161, 21});
  MakeLabel(this, m_panelLeft, "Label6", {8, 419, 49, 17}, "Authors:");
  m_mAuthor = Make<TMemo>(this, m_panelLeft, "MAuthor", {8, 440, 217, 65});
  m_mAuthor->SetWantReturns(false);
  MakeLabel(this, m_panelLeft, "Label7", {8, 515, 57, 17}, "Comments:");
  m_mComments = Make<TMemo>(this, m_panelLeft, "MComments", {8, 536, 217, 81});
  m_mComments->SetWantReturns(false);
  // Hidden holder of the star bitmap that PaintStarRating copies ten times into the frame's star
  // rating.
  m_imageT = Make<TImage>(this, m_panelLeft, "ImageT", {200, 32, 20, 20});
  m_imageT->SetVisible(false);
  m_imageT->Picture().Bitmap().SetImage(StarPicture());
}

// The design surface with the movie panel and the bar at its design height.
void TMainForm::CreateRightColumn() {
  // Fills the rest of the window to the right of the 233-pixel left column and never becomes
  // smaller than 555 by 637.
  m_panelTop = Make<TPanel>(this, this, "PanelTop", {233, 0, 555, 637});
  m_panelTop->SetAlign(TAlign::alClient);
  m_panelTop->Constraints().SetMinWidth(555);
  m_panelTop->Constraints().SetMinHeight(637);
  m_designPanel = Make<TELDesignPanel>(this, m_panelTop, "DesignPanel", {-2, -2, 557, 637});
  m_designPanel->SetAnchors(kAnchorsAll);
  m_designPanel->SetAutoScroll(true);
  m_designPanel->HorzScrollBarObject()->SetVisible(false);
  m_designPanel->VertScrollBarObject()->SetVisible(false);

  // Equal minimum and maximum constraints pin the frame at 553 by 635; the parent, constraints,
  // bounds and design-value overrides are all applied between BeginLoading and EndLoading.
  m_frmMovie = new TMovieFrame(this);
  m_frmMovie->SetName(QStringLiteral("FrmMovie"));
  m_frmMovie->BeginLoading();
  m_frmMovie->SetParent(m_panelTop);
  m_frmMovie->Constraints().SetMinWidth(553);
  m_frmMovie->Constraints().SetMinHeight(635);
  m_frmMovie->Constraints().SetMaxWidth(553);
  m_frmMovie->Constraints().SetMaxHeight(635);
  m_frmMovie->SetBounds(0, 0, 553, 635);
  m_frmMovie->SetAnchors(kAnchorsAll);
  m_frmMovie->HorzScrollBar().SetVisible(false);
  OverrideFrameDesignValues();
  m_frmMovie->EndLoading();

  // A 2-pixel bar at y 517, anchored to the bottom, with the problem label right below it at y
  // 523.
  m_panelBorder = Make<TPanel>(this, m_panelTop, "PanelBorder", {0, 517, 553, 2});
  m_panelBorder->SetAnchors(kAnchorLeft + kAnchorRight + kAnchorBottom);
  m_lLayoutProblems = MakeLabel(this, m_panelTop, "LLayoutProblems", {8, 523, 537, 17}, "");
  m_lLayoutProblems->Font().SetColor(clRed);
  m_lLayoutProblems->SetCursor(crHandPoint);
  m_lLayoutProblems->SetVisible(false);
  // Collects each control named by any problem once, so a control in several problems is not
  // listed twice; selection changes only while the designer is active.
  m_lLayoutProblems->OnClick = [this](TObject*) {
    std::vector<TControl*> concerned;
    for (const TLayoutProblem& problem : CheckLayout(*m_frmMovie))
      for (TControl* control : {problem.Control, problem.Other})
        if (control && std::find(concerned.begin(), concerned.end(), control) == concerned.end())
          concerned.push_back(control);
    if (m_designer->Active()) m_designer->SelectedControls().SetControls(concerned);
  };

  m_designer = new TELDesigner(this);
  m_designer->SetName(QStringLiteral("PDesigner"));
  m_designer->SetDesignPanel(m_designPanel);
  m_designer->SetClipboardFormat(QStringLiteral("Layout designer components"));
  // Edges and centres of the moving control snap to its neighbours'.
  m_designer->SetSnaplines(true);
  m_designer->OnModified = [this](TObject* sender) { PDesignerModified(sender); };
  m_designer->OnChangeSelection = [this](TObject* sender) { PDesignerChangeSelection(sender); };
  // The hint of a control with layout problems names them, one per line.
  m_designer->OnControlHint = [this](TObject*, TControl* control, QString& hint) {
    for (const TLayoutProblem& problem : CheckLayout(*m_frmMovie))
      if (problem.Concerns(control)) hint += QLatin1Char('\n') + problem.Message();
  };
  // Every control a layout step changes (made, undone or redone) is saved
  // as it stands.
  m_designer->History().OnControlChanged = [this](const QString& name) { m_loadedLayout.ControlChanged(name); };
  CreateDesignerMenu();

  // Text edits share the designer's history, so a typed caption is undone and redone in the same
  // sequence as layout steps.
  m_textEdits = std::make_unique<TTextEdits>(*this, *m_frmMovie, m_designer->History());
  // A caption typed in the Texts window shows in the inspector at once; a
  // row of the panel's section chooses its control while editing is on.
  m_textEdits->OnApplied = [this] { m_inspector->RefreshValues(); };
  m_textEdits->OnControlChosen = [this](const QString& name) {
    auto* control = dynamic_cast<TControl*>(m_frmMovie->FindComponent(name));
    if (control && m_designer->Active()) m_designer->SelectedControls().SelectOnly(control);
  };
  // The Texts window's undo, redo and save go to the same history and to the Save action, so they
  // behave as the main window's own commands.
  m_textEdits->OnUndo = [this] { m_designer->History().Undo(); };
  m_textEdits->OnRedo = [this] { m_designer->History().Redo(); };
  m_textEdits->OnSave = [this] { m_actionSave->Execute(); };
}

void TMainForm::CreateDesignerMenu() {
  m_designerMenu = new TPopupMenu(this);
  m_designerMenu->SetName(QStringLiteral("PMDesigner"));
  // Each item gets its caption, shortcut and click handler; a "-" caption with no handler adds a
  // separator.
  auto add = [this](const QString& caption, uint16_t shortCut, TNotifyEvent onClick) {
    TMenuItem* item = m_designerMenu->AddItem(caption, std::move(onClick));
    item->SetShortCut(shortCut);
    return item;
  };
  TMenuItem* undo = add(QStringLiteral("Undo"), scCtrl | 'Z', [this](TObject*) { m_designer->History().Undo(); });
  TMenuItem* redo = add(QStringLiteral("Redo"), scCtrl | 'Y', [this](TObject*) { m_designer->History().Redo(); });
  std::vector<std::pair<TMenuItem*, TArrangeKind>> arrange;
  for (TArrangeKind kind : ArrangeKinds()) {
    // Groups: alignment, size, distribution.
    if (kind == TArrangeKind::AlignLefts || kind == TArrangeKind::SameWidth || kind == TArrangeKind::DistributeHorz)
      add(QStringLiteral("-"), 0, nullptr);
    TMenuItem* item =
        add(ArrangeCaption(kind), ArrangeShortCut(kind), [this, kind](TObject*) { m_designer->Arrange(kind); });
    arrange.emplace_back(item, kind);
  }
  // The items are captured by pointer when the menu is built; each popup enables them from the
  // history and the designer as they stand at that moment.
  m_designerMenu->OnPopup = [this, undo, redo, arrange](TObject*) {
    undo->SetEnabled(m_designer->History().CanUndo());
    redo->SetEnabled(m_designer->History().CanRedo());
    for (const auto& [item, kind] : arrange) item->SetEnabled(m_designer->CanArrange(kind));
  };
  m_designer->SetPopupMenu(m_designerMenu);
}

void TMainForm::CreateMessages() {
  m_messages = new TOrqStringList(this);
  m_messages->SetName(QStringLiteral("Messages"));
  // One line of the Messages list per entry of kMessages, in the same order.
  for (const char* text : kMessages) m_messages->Strings().Add(QString::fromLatin1(text));
}

void TMainForm::AddShortcut(const QKeySequence& keys, std::function<void()> run) {
  auto* shortcut = new QShortcut(keys, Widget());
  // With the window context the shortcut works anywhere inside this window, and the command runs
  // inside Application().Guard.
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, Widget(), [run = std::move(run)] { Application().Guard(run); });
}

void TMainForm::CreateShortcuts() {
  // The actions run as their toolbar items do: only while enabled. Their
  // hints keep their texts, which language files translate.
  AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { m_actionOpen->Execute(); });
  AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { m_actionSave->Execute(); });
  AddShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { m_actionSaveAs->Execute(); });
  AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_T), [this] { m_actionTexts->Execute(); });
  // Undo and redo of the layout changes; refused while a drag runs.
  AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { m_designer->History().Undo(); });
  AddShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { m_designer->History().Redo(); });
  AddShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { m_designer->History().Redo(); });
}

void TMainForm::OverrideFrameDesignValues() {
  TMovieFrame& f = *m_frmMovie;
  // Applies one setting to each named child of the frame; these values replace the frame's own for
  // this designer.
  auto set = [&f](std::initializer_list<const char*> names, auto apply) {
    for (const char* name : names) apply(f.Child(QString::fromLatin1(name)));
  };
  set({"StarRating"}, [](TControl* c) { c->SetLeft(352); });
  set({"EVideoFormat", "EAudioFormat"}, [](TControl* c) { c->SetWidth(126); });
  set({"ETranslatedTitle", "EOriginalTitle", "EDescription", "EComments", "EVersion", "EReleaseNotes", "EURL"},
      [](TControl* c) { c->SetWidth(445); });
  set({"ESource", "EBorrower", "EMedia"}, [](TControl* c) { c->SetWidth(180); });
  set({"ELanguages", "ESubtitles"}, [](TControl* c) { c->SetWidth(184); });
  set({"EActors"}, [](TControl* c) { c->SetWidth(173); });
  set({"ESize", "EResolution", "EFramerate", "EDisks"}, [](TControl* c) { c->SetLeft(407); });
  set({"EDate", "EMediaType", "ERating"}, [](TControl* c) { c->SetLeft(408); });
  set({"EVideoBitrate", "EAudioBitrate"}, [](TControl* c) { c->SetLeft(233); });
  set({"LVideoKbps", "LAudioKbps"}, [](TControl* c) { c->SetLeft(292); });
  set({"LSize", "LResolution", "LFramerate", "LDisks"}, [](TControl* c) { c->SetLeft(331); });
  set({"LRating", "LMediaType", "LDate"}, [](TControl* c) { c->SetLeft(297); });
  set({"LSizeUnit", "LFramerateFPS"}, [](TControl* c) { c->SetLeft(528); });
  // The date picker is shown ticked.
  f.ComponentAs<TDateTimePicker>(QStringLiteral("EDate")).SetChecked(true);
  set({"ECategory", "ELanguages", "ESubtitles", "EMediaType"}, [](TControl* c) { c->SetParentShowHint(false); });
}

// The custom layout stays off until ApplyLanguageFile has translated and laid out the frame, where
// it is turned on.
void TMainForm::FormCreate(TObject*) { m_frmMovie->SetCustomLayout(false); }

void TMainForm::FormShow(TObject*) {
  // The design control is set only when it is not already the frame, so repeated shows do not
  // rebind it.
  if (m_designer->DesignControl() != m_frmMovie) m_designer->SetDesignControl(m_frmMovie);
  // The frame, the editing box and the information fields stay disabled until a file is applied;
  // ApplyLanguageFile enables the frame and the box, CBLockClick the fields.
  m_frmMovie->SetEnabled(false);
  m_cbLock->SetEnabled(false);
  PaintStarRating();
  m_eVersion->SetEnabled(false);
  m_mAuthor->SetEnabled(false);
  m_mComments->SetEnabled(false);
}

void TMainForm::PaintStarRating() {
  TCanvas& canvas = m_frmMovie->StarRating()->Canvas();
  canvas.Brush().SetColor(clBtnFace);
  // The two corner points are inclusive, so this clears a 200 by 20 area, the star rating's fixed
  // size.
  canvas.FillRect(QRect(QPoint(0, 0), QPoint(199, 19)));
  TBitmap& star = m_imageT->Picture().Bitmap();
  // Ten 20-pixel stars side by side at x 0, 20, ..., 180, filling the 200-pixel width, with
  // clFuchsia passed as the colour to replace.
  for (int i = 0; i < 10; ++i)
    canvas.BrushCopy(QRect(20 * i, 0, 20, 20), star, QRect(0, 0, 20, 20), clFuchsia);
}

void TMainForm::PInspectorFilterProp(TObject*, TObject*, const TPropInfo& prop, bool& includeProp) {
  // What the file stores of a control, and nothing else.
  includeProp = prop.Name == QLatin1String(kCaptionProperty) || IsLayoutProperty(prop.Name);
}

void TMainForm::PInspectorModified(TObject*) {
  // Marks the layout as changed, tells the Texts window about each changed caption and makes Reset
  // available.
  m_layoutModified = true;
  for (TObject* object : m_inspector->Objects())
    if (auto* control = dynamic_cast<TControl*>(object)) m_textEdits->CaptionChanged(*control);
  m_actionReset->SetEnabled(true);
  // The star image keeps its size whatever is typed, as the designer keeps
  // it from being resized with the mouse.
  bool snapped = false;
  const TELDesignerSelectedControls& selection = m_designer->SelectedControls();
  // The star rating is forced back to 200 by 20 before EndWrite, so the undo step holds the
  // snapped size rather than the typed one.
  for (int i = 0; i < selection.Count(); ++i) {
    if (selection.Items(i)->Name() != QLatin1String("StarRating")) continue;
    TControl* star = m_frmMovie->StarRating();
    star->SetBounds(star->Left(), star->Top(), 200, 20);
    snapped = true;
  }
  if (snapped) m_inspector->RefreshValues();
  // Closes the undo step that OnWriting opened with the same objects.
  m_designer->History().EndWrite(m_inspector->Objects());
  ShowLayoutProblems();
}

// Applies the language file the program settings point to.
void TMainForm::ApplyLanguage() { ApplyLanguageFile(Settings->GetLanguageFile()); }

void TMainForm::ApplyLanguageFile(const QString& fileName) {
  // Nothing to apply without a file; a link counts even when it leads nowhere.
  const QFileInfo info(fileName);
  if (fileName.isEmpty() || (!info.exists() && !info.isSymLink())) return;
  // A file that cannot be used is refused before anything changes.
  const TLanguageFileRead read = ReadLanguageFile(fileName);
  if (!read.Ok()) throw ELanguageFileError(read.Error);
  // Nothing changes until the file has been read: the current name, the fingerprint used later to
  // notice changes by another program, the history and the recorded layout are all replaced only
  // now.
  m_currentFile = fileName;
  m_fingerprint.Remember(fileName, read.Bytes);
  m_designer->History().Clear();
  m_textEdits->FileOpened(fileName, LanguageFolder());
  m_loadedLayout.Clear();
  // The bytes are decoded in the encoding given, chosen or detected for this file.
  Translator->LoadLanguageBytes(read.Bytes, LanguageFileEncoding(fileName, read.Bytes).Encoding);
  ShowFileInCaption();
  // The window's font goes back to the default name and charset before each translation.
  Font().SetName(QString::fromLatin1(kDefaultFontName));
  Font().SetCharset(DEFAULT_CHARSET);
  {
    // The frame defers updates across translation, layout and reset; the guard ends the update
    // even when a step throws.
    m_frmMovie->BeginUpdate();
    const auto endUpdate = qScopeGuard([this] { m_frmMovie->EndUpdate(); });
    Translator->TranslateForm(this);
    // KeepGUI and LoadGUI tell the translator whether to apply layout keys; ResetGUI leaves that
    // setting as it was and resets the layout afterwards.
    if (m_guiChoice == TGUIChoice::KeepGUI) Translator->SetLoadGUI(false);
    if (m_guiChoice == TGUIChoice::LoadGUI) Translator->SetLoadGUI(true);
    {
      // Bounds read from the file are the author's: while the frame loads
      // and scales them, its fields keep heights below their fonts' minimum.
      m_frmMovie->BeginLoading();
      const auto endLoading = qScopeGuard([this] { m_frmMovie->EndLoading(); });
      {
        // The layout values the file gives, for Save to write back.
        auto take = [this, previous = Translator->OnLine](const TLineReport& report) {
          if (previous) previous(report);
          m_loadedLayout.TakeLine(report);
        };
        const TScopedValue taking(Translator->OnLine, std::move(take));
        Translator->TranslateFrame(m_frmMovie);
      }
      // The frame is laid out while still loading, after all its keys have been applied.
      m_frmMovie->AdjustLayout();
    }
    // A reset replaces whatever layout the file gave with the defaults and clears what was
    // recorded from it.
    if (m_guiChoice == TGUIChoice::ResetGUI) ActionResetExecute(this);
    m_frmMovie->SetCustomLayout(true);
  }
  // Captions are recorded after translation and any reset, as the frame finally shows them.
  m_loadedLayout.TakeCaptions(*m_frmMovie);
  m_frmMovie->SetEnabled(true);
  m_cbLock->SetEnabled(true);
  m_actionSave->SetEnabled(true);
  m_actionSaveAs->SetEnabled(true);
  m_actionTexts->SetEnabled(true);
  m_inspector->RefreshValues();
  ShowLayoutProblems();
}

void TMainForm::ActionOpenExecute(TObject*) {
  // The cursor and the dialog are restored and freed on both the normal and the throwing path; the
  // exception is passed on after the cleanup.
  Screen().SetCursor(crHourGlass);
  TLanguageWin* dialog = nullptr;
  try {
    dialog = new TLanguageWin(this);
    if (dialog->Execute()) {
      const TLanguageFrame& frame = *dialog->LanguageFrame();
      // When no radio button is checked, the previous choice stays.
      if (frame.RbLoadGUI()->Checked()) m_guiChoice = TGUIChoice::LoadGUI;
      else if (frame.RbKeepGUI()->Checked()) m_guiChoice = TGUIChoice::KeepGUI;
      else if (frame.RbResetGUI()->Checked()) m_guiChoice = TGUIChoice::ResetGUI;
      ApplyLanguage();
      // With no row chosen the fields keep what they show.
      if (frame.LstLanguages()->Selected()) {
        m_eVersion->SetText(dialog->SelectedVersion());
        m_mAuthor->Lines().Clear();
        m_mAuthor->Lines().Add(dialog->SelectedAuthors());
        m_mComments->Lines().Clear();
        m_mComments->Lines().Add(dialog->SelectedComments());
      }
      // A layout loaded from the file can be reset at once.
      if (m_guiChoice == TGUIChoice::LoadGUI) m_actionReset->SetEnabled(true);
    }
  } catch (...) {
    Screen().SetCursor(crDefault);
    TComponent::Free(dialog);
    throw;
  }
  Screen().SetCursor(crDefault);
  TComponent::Free(dialog);
}

// For example "Vornik GUI designer - French.lng".
void TMainForm::ShowFileInCaption() { SetCaption(kCaption + QStringLiteral(" - ") + QFileInfo(m_currentFile).fileName()); }

void TMainForm::RequireCurrentFile() const {
  // Save, Save as and Texts all call this first.
  if (m_currentFile.isEmpty()) throw EInvalidOperation(QStringLiteral("No language/GUI file is open. Open one first."));
}

void TMainForm::ActionSaveExecute(TObject*) {
  RequireCurrentFile();
  // Someone else's changes are replaced only when the user says so.
  if (m_fingerprint.ChangedOnDisk(m_currentFile) &&
      Application().MessageBox(
          Format("%s was changed by another program. Save and replace those changes?", {m_currentFile}), QString(),
          MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // The layout is written when it was edited or was loaded from the file; the recorded layout and
  // the Texts window's writes go with it.
  SaveLanguageFile(m_currentFile, {m_eVersion->GetText(), m_mAuthor->GetText(), m_mComments->GetText()}, *m_frmMovie,
                   m_layoutModified || m_guiChoice == TGUIChoice::LoadGUI, m_loadedLayout, m_textEdits->Writes());
  // The fingerprint is taken from what was just written, so the next Save does not ask about this
  // program's own change.
  m_fingerprint.RememberFromDisk(m_currentFile);
  m_textEdits->Saved(m_currentFile, LanguageFolder());
}

void TMainForm::ActionTextsExecute(TObject*) {
  RequireCurrentFile();
  m_textEdits->ShowWindow(m_currentFile, LanguageFolder());
}

void TMainForm::WriteSaveKeys(TIniFile& ini) {
  // Writes the same keys as Save, into an ini file the caller commits.
  WriteLanguageFileKeys(ini, {m_eVersion->GetText(), m_mAuthor->GetText(), m_mComments->GetText()}, *m_frmMovie,
                        m_layoutModified || m_guiChoice == TGUIChoice::LoadGUI, m_loadedLayout, m_textEdits->Writes());
}
QString TMainForm::ChooseSaveAsName() {
  TSaveDialog dialog(this);
  dialog.InitialDir = LanguageFolder();
  dialog.Filter = QStringLiteral("Language/GUI files (*.lng)|*.lng");
  // A new name makes a new file; an existing file other than the current one
  // is replaced only when the user says so.
  dialog.Options = {TOpenOption::ofHideReadOnly, TOpenOption::ofPathMustExist, TOpenOption::ofEnableSizing};
  // Loops until the user cancels or accepts a name. A new name, or the current file under another
  // spelling, is taken at once; choosing "fr.txt" when another "fr.lng" exists asks first. The
  // name is returned as typed, and an empty string means cancelled.
  while (dialog.Execute()) {
    const QString chosen = dialog.FileName;
    const QString target = WithLngExtension(chosen);
    if (!QFileInfo::exists(target) || IsSameFile(target, m_currentFile)) return chosen;
    const QString question = Format("%s already exists.\nDo you want to replace it?", {QFileInfo(target).fileName()});
    if (Application().MessageBox(question, QString(), MB_YESNO | MB_ICONWARNING) == IDYES) return chosen;
    // Back in the dialog, at the name the user declined.
    dialog.InitialDir = QFileInfo(chosen).absolutePath();
  }
  return QString();
}

void TMainForm::ActionSaveAsExecute(TObject* sender) {
  RequireCurrentFile();
  const QString chosen = ChooseSaveAsName();
  // When the dialog is cancelled, the current file is saved in its place.
  if (chosen.isEmpty()) {
    ActionSaveExecute(sender);
    return;
  }
  const QString target = WithLngExtension(chosen);
  // The chosen file gets the current file's bytes with "Name" and Save's
  // keys in one replacement: it is never removed first, and a failure
  // leaves it as it was.
  TIniFile ini(target, m_currentFile);
  ini.BeginUpdate();
  // Name gets the chosen file name as typed, for example "fr.txt", while the file written is
  // "fr.lng".
  ini.WriteString(QStringLiteral("FileInformation"), QStringLiteral("Name"), QFileInfo(chosen).fileName());
  WriteSaveKeys(ini);
  ini.EndUpdate();
  // From now on the chosen file is the one written. It becomes the current
  // language only where the language list looks for languages: a copy
  // elsewhere must not send later saves into the folder's file of the same
  // name.
  CarryEncodingChoice(m_currentFile, target);
  m_currentFile = target;
  m_fingerprint.RememberFromDisk(target);
  if (IsInLanguageFolder(target)) Settings->Language = QFileInfo(target).completeBaseName();
  ShowFileInCaption();
  m_textEdits->Saved(m_currentFile, LanguageFolder());
}

void TMainForm::ActionResetExecute(TObject*) {
  // Default layout; the history and the recorded layout lose their meaning, so both are cleared
  // and Reset is disabled until the next change.
  ApplyDefaultGUI(*m_frmMovie);
  m_designer->History().Clear();
  m_loadedLayout.Clear();
  m_layoutModified = false;
  m_actionReset->SetEnabled(false);
  m_inspector->RefreshValues();
  ShowLayoutProblems();
}

void TMainForm::CBLockClick(TObject*) {
  try {
    // A failure here is rethrown after the box has been set back to match the designer.
    m_designer->SetActive(m_cbLock->Checked());
  } catch (...) {
    // The box shows what the designer is: a failed activation unticks it
    // again, without coming back here.
    {
      const TScopedValue quiet(m_cbLock->OnClick, TNotifyEvent());
      m_cbLock->SetChecked(m_designer->Active());
    }
    throw;
  }
  const bool editing = m_designer->Active();
  if (editing) {
    // No control can be deleted, and the star rating cannot be resized either, matching the size
    // PInspectorModified keeps.
    m_designer->LockAll({TELDesignerLock::dlNoDelete});
    m_designer->LockControl(m_frmMovie->StarRating(), {TELDesignerLock::dlNoResize, TELDesignerLock::dlNoDelete});
    FillComponentList();
    ShowSelection();
  } else {
    m_cbNames->Items().Clear();
  }
  // The file-information fields are editable only while editing is on.
  for (TControl* field : std::initializer_list<TControl*>{m_eVersion, m_mAuthor, m_mComments}) field->SetEnabled(editing);
  // Keeps the bar between the frame and the problem label in front.
  m_panelBorder->BringToFront();
  ShowLayoutProblems();
}

void TMainForm::FillComponentList() {
  TStrings& items = m_cbNames->Items();
  items.BeginUpdate();
  items.Clear();
  const auto add = [&items](TComponent* component) {
    // Each entry reads "Name: ClassName" and carries the component; the frame itself comes first,
    // then each of its components.
    items.AddObject(Format("%s: %s", {component->Name(), component->ClassName()}), component);
  };
  add(m_frmMovie);
  for (int i = 0; i < m_frmMovie->ComponentCount(); ++i) add(m_frmMovie->Components(i));
  items.EndUpdate();
}

void TMainForm::SelectInComponentList(TComponent* component) {
  // No component, or one not in the list, clears the list's choice.
  m_cbNames->SetItemIndex(component ? m_cbNames->Items().IndexOfObject(component) : -1);
}

void TMainForm::ShowSelection() {
  const TELDesignerSelectedControls& selection = m_designer->SelectedControls();
  // One rebuild of the rows for the whole selection, in selection order.
  m_inspector->BeginUpdate();
  {
    const auto endUpdate = qScopeGuard([this] { m_inspector->EndUpdate(); });
    m_inspector->Clear();
    for (int i = 0; i < selection.Count(); ++i) m_inspector->Add(selection.Items(i));
  }
  // The list shows a control only when exactly one is selected.
  SelectInComponentList(selection.Count() == 1 ? selection.Items(0) : nullptr);
}

void TMainForm::CBNamesChange(TObject*) {
  const int index = m_cbNames->ItemIndex();
  // A negative index means nothing is chosen.
  if (index < 0) return;
  // One change of the selection: the chosen control alone.
  if (auto* control = dynamic_cast<TControl*>(m_cbNames->Items().Objects(index)))
    m_designer->SelectedControls().SelectOnly(control);
}

void TMainForm::PDesignerChangeSelection(TObject*) { ShowSelection(); }

void TMainForm::PDesignerModified(TObject*) {
  // A designer change marks the layout as changed, allows Reset and refreshes the inspector and
  // problem marks.
  m_layoutModified = true;
  m_actionReset->SetEnabled(true);
  ShowSelection();
  ShowLayoutProblems();
}

void TMainForm::FormDestroy(TObject*) {
  // The frame goes back to its place before the window's parts go.
  if (m_designer->Active()) m_designer->SetActive(false);
  // The problem marks are cleared before the window is destroyed.
  m_problemMarks.SetControls({});
}

void TMainForm::ShowLayoutProblems() {
  std::vector<TLayoutProblem> problems;
  // The layout is checked only while editing is on; otherwise the list is empty, the marks are
  // cleared and the label is hidden.
  if (m_designer->Active()) problems = CheckLayout(*m_frmMovie);
  std::vector<TControl*> marked;
  for (const TLayoutProblem& problem : problems)
    for (TControl* control : {problem.Control, problem.Other})
      if (control) marked.push_back(control);
  m_problemMarks.SetControls(marked);
  const int count = static_cast<int>(problems.size());
  // For example 1 gives "1 layout problem" and 3 gives "3 layout problems"; at 0 the label is
  // hidden.
  m_lLayoutProblems->SetCaption(count == 1 ? QStringLiteral("1 layout problem")
                                           : QStringLiteral("%1 layout problems").arg(count));
  m_lLayoutProblems->SetVisible(count > 0);
  if (count > 0) m_lLayoutProblems->BringToFront();
}
