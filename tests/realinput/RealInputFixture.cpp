/*
 * Implements the fixture: each test gets an X session of 1280 by 1024 times the scale and the
 * designer started from the sample installation, while the test process builds its own offscreen
 * copy of the main window and the language dialog at 96 dpi. Screen points come from the bounds of
 * those offscreen controls, offset by the real window's geometry and multiplied by the scale. A
 * layout the real program takes from a file must therefore be applied to the copy too, with
 * LayOutMainWindowAs. Waits poll, the screen until two grabs agree and files until they hold every
 * line, and each stops at a deadline. SetUp must succeed first, since every point helper needs
 * mainWindow.
 */
#include "realinput/RealInputFixture.h"

#include "app/MainWindow.h"
#include "inspector/PropertyInspector.h"
#include "lang/LanguageDialog.h"
#include "lang/Translator.h"
#include "toolkit/Control.h"
#include "toolkit/Screen.h"

#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QThread>

#include <algorithm>

#include <optional>
#include <utility>

namespace {

// A component by name among those the root owns, and those they own.
TComponent* FindOwned(const TComponent& root, const QString& name) {
  // The root's own components are searched first, then each owned component depth-first; the first
  // match wins.
  if (TComponent* found = root.FindComponent(name)) return found;
  for (int i = 0; i < root.ComponentCount(); ++i)
    if (TComponent* found = FindOwned(*root.Components(i), name)) return found;
  return nullptr;
}

// The rectangle of a named control relative to its form's client area.
QRect RectInForm(const TCustomForm& form, const char* name) {
  // A missing name and a component that is not a control both fail the test and give an empty
  // rectangle.
  auto* control = dynamic_cast<TControl*>(FindOwned(form, QString::fromLatin1(name)));
  if (!control) {
    ADD_FAILURE() << "no control " << name << " on " << form.Name().toStdString();
    return {};
  }
  // Both origins are client origins, so a control at (300,150) on a form at (100,50) gives a
  // top-left of (200,100).
  return QRect(control->ClientOrigin() - form.ClientOrigin(), QSize(control->Width(), control->Height()));
}

// A point of a named control relative to its form's client area; its centre
// without a point.
QPoint PointInForm(const TCustomForm& form, const char* name, std::optional<QPoint> at = std::nullopt) {
  const QRect r = RectInForm(form, name);
  // Integer halves: a 180 by 21 control has its centre 90 and 10 pixels from its corner.
  return r.topLeft() + at.value_or(QPoint(r.width() / 2, r.height() / 2));
}

}  // namespace

RealInputTest::RealInputTest() : RealInputTest(1) {}

RealInputTest::RealInputTest(int scale)
    : session(QSize(1280, 1024) * scale),
      program{session, QStringLiteral(VORNIK_PROGRAM), QStringLiteral(VORNIK_SOURCE_DIR "/sample")},
      m_scale(scale) {
  // The program gets the scale through the environment, and the session's screen was already
  // multiplied by it.
  program.SetVariable(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
  // The same windows built offscreen: their controls' bounds are the tables'.
  Screen().SetPixelsPerInch(96);
  m_mainLayout = new TMainForm(nullptr);
  m_languageLayout = new TLanguageWin(m_mainLayout);
}

RealInputTest::~RealInputTest() {
  // Freeing the main layout also frees the language layout, which it owns.
  TComponent::Free(m_mainLayout);
  Screen().SetPixelsPerInch(0);
}

void RealInputTest::SetUp() {
  ASSERT_TRUE(session.Failure().isEmpty()) << session.Failure().toStdString();
  const QString failure = program.Start(startArguments);
  ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
  mainWindow = ExpectWindow(QString::fromLatin1(kMainTitle));
  ASSERT_FALSE(mainWindow.isEmpty());
}

QString RealInputTest::ExpectWindow(const QString& title) const {
  const std::optional<QString> window = session.WaitForWindow(title);
  if (!window) {
    ADD_FAILURE() << "no window \"" << title.toStdString() << "\"; there are: "
                  << session.VisibleTitles().join(QStringLiteral(" | ")).toStdString();
    return QString();
  }
  return *window;
}

void RealInputTest::LayOutMainWindowAs(const QString& languageFile) {
  // The program's translator, as there is one while the program runs.
  TOrqTranslator translator(nullptr);
  // The global Translator points at the local one only for this call; the guard puts the previous
  // one back when the scope ends.
  TOrqTranslator* const previous = std::exchange(Translator, &translator);
  const auto restore = qScopeGuard([previous] { Translator = previous; });
  m_mainLayout->SetGUIChoice(TGUIChoice::LoadGUI);
  m_mainLayout->ApplyLanguageFile(languageFile);
}

QPoint RealInputTest::OnScreen(const QString& window, const QPoint& inWindow) const {
  // A window at (10,20), a point (100,50) and scale 2 give (210,120).
  return session.Geometry(window).topLeft() + inWindow * m_scale;
}

QPoint RealInputTest::MainWindowPoint(const char* name) const {
  return OnScreen(mainWindow, PointInForm(*m_mainLayout, name));
}

QPoint RealInputTest::MainWindowPoint(const char* name, const QPoint& inControl) const {
  return OnScreen(mainWindow, PointInForm(*m_mainLayout, name, inControl));
}

QRect RealInputTest::MainWindowRect(const char* name) const {
  const QRect r = RectInForm(*m_mainLayout, name);
  // The size is scaled too, so a grab covers the control's real pixels.
  return QRect(OnScreen(mainWindow, r.topLeft()), r.size() * m_scale);
}

QPoint RealInputTest::InspectorCell(const QString& caption, int col, int x) const {
  const TELPropertyInspector& rows = *m_mainLayout->PInspector();
  for (int r = 0; r < rows.RowCount(); ++r) {
    if (rows.ItemAtRow(r)->Caption() != caption) continue;
    const QRect cell = rows.CellRect(col, r);
    // A negative x gives the cell's centre; otherwise x pixels from the cell's left at its middle
    // height.
    return MainWindowPoint("PInspector", x < 0 ? cell.center() : QPoint(cell.left() + x, cell.center().y()));
  }
  ADD_FAILURE() << "no row " << caption.toStdString();
  return {};
}

QPoint RealInputTest::LanguageDialogPoint(const QString& window, const char* name) const {
  return OnScreen(window, PointInForm(*m_languageLayout, name));
}

void RealInputTest::ClickToolButton(const char* name) const { session.Click(MainWindowPoint(name)); }

QString RealInputTest::OpenLanguageDialog() const {
  ClickToolButton("TBOpen");
  return ExpectWindow(QString::fromLatin1(kLanguageTitle));
}

void RealInputTest::OpenEnglish() const {
  ASSERT_FALSE(OpenLanguageDialog().isEmpty());
  session.Key(QStringLiteral("Return"));
  ASSERT_TRUE(session.WaitForTitle(mainWindow, QStringLiteral("Vornik GUI designer - English.lng")));
}

QByteArray RealInputTest::EnableEditing() const {
  // The grab comes before the click, so the wait below ends only once the list has changed.
  const QByteArray emptyList = session.Grab(MainWindowRect("CBNames"));
  session.Click(MainWindowPoint("CBLock"));
  return ComponentListOtherThan(emptyList);
}

QByteArray RealInputTest::ComponentListOtherThan(const QByteArray& old) const {
  const QByteArray picture = SettledPicture(MainWindowRect("CBNames"), old);
  if (picture.isEmpty()) ADD_FAILURE() << "the component list did not change";
  return picture;
}

QByteArray RealInputTest::SettledPicture(const QRect& area, const QByteArray& other) const {
  QByteArray previous;
  // A result needs at least two equal grabs 100 ms apart within 20 s. An empty grab never counts,
  // and a picture equal to `other` keeps the loop waiting.
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    const QByteArray picture = session.Grab(area);
    if (!picture.isEmpty() && picture != other && picture == previous) return picture;
    previous = picture;
    QThread::msleep(100);
  }
  return {};
}

bool RealInputTest::SaveAndWaitFor(const QStringList& lines) {
  ClickToolButton("TBSave");
  return FileHolds(lines);
}

bool RealInputTest::FileHolds(const QStringList& lines, const QString& languageFile) {
  const QString file = program.LanguageFile(languageFile);
  QDeadlineTimer deadline(120000);
  while (!deadline.hasExpired()) {
    const QByteArray bytes = ReadFileBytes(file);
    // The CR LF makes a match whole, so "EMedia.Left=12" does not match a file holding
    // "EMedia.Left=120".
    const auto holds = [&bytes](const QString& line) { return bytes.contains(line.toLatin1() + "\r\n"); };
    if (std::all_of(lines.begin(), lines.end(), holds)) return true;
    QThread::msleep(200);
  }
  QStringList held;
  // For the message, each line whose key matches a wanted one is kept: wanting "EMedia.Left=120"
  // shows, say, "EMedia.Left=104".
  for (const QByteArray& line : ReadFileBytes(file).split('\n'))
    for (const QString& wanted : lines)
      if (line.startsWith(wanted.section(QLatin1Char('='), 0, 0).toLatin1() + '='))
        held << QString::fromLatin1(line.trimmed());
  ADD_FAILURE() << "the file does not hold " << lines.join(", ").toStdString() << " but "
                << held.join(", ").toStdString() << "; errors: " << program.Errors().toStdString();
  return false;
}
