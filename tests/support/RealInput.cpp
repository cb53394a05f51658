/*
 * Starts a private Xvfb server with openbox on it, runs the designer in a temporary copy of a
 * sample installation with DISPLAY pointed there, and drives it through xdotool, xwininfo, xprop
 * and ImageMagick's import, each run as a child process that finishes before the call returns.
 * XSession's constructor must succeed first: every helper uses m_display, which Start fills from
 * the server's announcement, and ProgramRun hands that display to the program. Waits for startup,
 * windows and titles poll through PollUntil rather than sleeping a fixed time. Both classes end
 * their processes through EndProcess when they go.
 */
#include "support/RealInput.h"

#include "support/PinnedEnvironment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

namespace {

// Pause between polls; the server-announcement poll also uses it as a read timeout, so one round
// there can take about twice this.
constexpr int kPollMs = 50;

// Polls `done` until it holds or the deadline passes.
template <class F>
bool PollUntil(F&& done, int limitMs) {
  QDeadlineTimer deadline(limitMs);
  while (true) {
    // The condition is checked before the deadline, so a limit of zero still checks once, and
    // after the last sleep it gets one more try even if the limit passed meanwhile.
    if (done()) return true;
    if (deadline.hasExpired()) return false;
    QThread::msleep(kPollMs);
  }
}

// Terminates politely, then kills after 3 s, so a stuck process holds a destructor for about 6 s
// at most; a process that is not running returns at once, so Stop followed by the destructor is
// harmless.
void EndProcess(QProcess& process) {
  if (process.state() == QProcess::NotRunning) return;
  process.terminate();
  if (!process.waitForFinished(3000)) {
    process.kill();
    process.waitForFinished(3000);
  }
}

}  // namespace

// ---- XSession ----

XSession::XSession(const QSize& size)
    : m_server(std::make_unique<QProcess>()), m_windowManager(std::make_unique<QProcess>()) {
  // On a loaded machine a fresh server can be gone again before the window
  // manager reaches it; the whole session then starts over on a display the
  // server picks anew.
  for (int attempt = 0; attempt < 3; ++attempt) {
    m_failure = Start(size);
    // A message naming scripts/setup-deps means a tool is missing, which no retry fixes; any other
    // failure ends both processes and tries again, and after the third try the last failure stays
    // in m_failure.
    if (m_failure.isEmpty() || m_failure.contains(QStringLiteral("scripts/setup-deps"))) return;
    EndProcess(*m_windowManager);
    EndProcess(*m_server);
  }
}

QString XSession::Start(const QSize& size) {
  // The server picks a free display itself and writes its number to the
  // given descriptor: here its standard output.
  const QString screen = QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height());
  // With -displayfd 1 the server writes its display number to standard output, read below; -dpi 96
  // fixes the font resolution and -nolisten tcp keeps it to local connections. The default size
  // gives the screen "1280x1024x24".
  m_server->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), screen, QStringLiteral("-dpi"), QStringLiteral("96"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  if (!m_server->waitForStarted(10000)) return QStringLiteral("Xvfb cannot be started (scripts/setup-deps test installs it)");
  QByteArray number;
  // The number can arrive in pieces, so output accumulates until a newline or until the server
  // exits; for example "1\n" becomes the display ":1".
  const bool announced = PollUntil(
      [&] {
        m_server->waitForReadyRead(kPollMs);
        number += m_server->readAllStandardOutput();
        return number.contains('\n') || m_server->state() == QProcess::NotRunning;
      },
      20000);
  // A server that exited without a number lands here too, and its error output goes into the
  // message.
  if (!announced || number.trimmed().isEmpty())
    return QStringLiteral("Xvfb did not announce its display: ") + QString::fromLocal8Bit(m_server->readAllStandardError());
  m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());

  // openbox gets the caller's environment with DISPLAY replaced, so it connects to this server and
  // not to the user's.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), m_display);
  m_windowManager->setProcessEnvironment(env);
  // Merged channels let the single readAll in the failure message show both of openbox's output
  // streams.
  m_windowManager->setProcessChannelMode(QProcess::MergedChannels);
  m_windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
  if (!m_windowManager->waitForStarted(10000))
    return QStringLiteral("openbox cannot be started (scripts/setup-deps test installs it)");
  // The manager announces itself on the root window once it manages windows.
  bool ok = false;
  // The property on the root window counts as set once xprop prints "window id"; the poll also
  // stops early if openbox exits, which the check below then reports.
  const bool settled = PollUntil(
      [&] {
        const QString out = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, &ok);
        return (ok && out.contains(QStringLiteral("window id"))) || m_windowManager->state() == QProcess::NotRunning;
      },
      30000);
  // The server's state goes into the message, so a server that died shows its error output next to
  // openbox's.
  if (!settled || m_windowManager->state() != QProcess::Running) {
    const QString server = m_server->state() == QProcess::Running ? QStringLiteral("running")
                                                                    : QStringLiteral("gone: ") + QString::fromLocal8Bit(m_server->readAllStandardError());
    return QStringLiteral("the window manager did not start on ") + m_display + QStringLiteral(" (server ") + server +
           QStringLiteral("): ") + QString::fromLocal8Bit(m_windowManager->readAll());
  }
  // Every input helper goes through xdotool, so a session where it cannot run is reported as
  // failed.
  if (!XDoTool({QStringLiteral("version")})) return QStringLiteral("xdotool cannot be run (scripts/setup-deps test installs it)");
  return QString();
}

// The window manager ends before the server, since it is a client of that server.
XSession::~XSession() {
  EndProcess(*m_windowManager);
  EndProcess(*m_server);
}

// ok is true only when the tool started within 10 s, finished within 20 s and exited normally with
// code 0; the output is returned either way, so callers must check ok, which must not be null.
QByteArray XSession::RunBytes(const QString& program, const QStringList& args, bool* ok) const {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), m_display);
  process.setProcessEnvironment(env);
  process.start(program, args);
  *ok = process.waitForStarted(10000) && process.waitForFinished(20000) &&
        process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return process.readAllStandardOutput();
}

QString XSession::Run(const QString& program, const QStringList& args, bool* ok) const {
  return QString::fromLocal8Bit(RunBytes(program, args, ok));
}

// nullopt separates a failing run from one that succeeded with empty output.
std::optional<QString> XSession::XDoTool(const QStringList& args) const {
  bool ok = false;
  QString out = Run(QStringLiteral("xdotool"), args, &ok);
  if (!ok) return std::nullopt;
  return out;
}

QStringList XSession::VisibleTitles() const {
  QStringList titles;
  // The name pattern "." matches any window whose title has at least one character; each id on its
  // own line then costs one more xdotool call for its title.
  const std::optional<QString> ids = XDoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), QStringLiteral(".")});
  if (!ids) return titles;
  for (const QString& id : ids->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) titles << Title(id);
  return titles;
}

std::optional<QString> XSession::WaitForWindow(const QString& title, int limitMs) const {
  std::optional<QString> found;
  PollUntil(
      [&] {
        const std::optional<QString> ids = XDoTool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                    QStringLiteral("--name"), QStringLiteral(".")});
        // A failed search, which includes one matching nothing, counts as no window yet; when
        // several windows share the title the first listed wins.
        if (!ids) return false;
        for (const QString& id : ids->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
          if (Title(id) == title) {
            found = id;
            return true;
          }
        }
        return false;
      },
      limitMs);
  return found;
}

bool XSession::WaitForNoWindow(const QString& title, int limitMs) const {
  // A failed search gives an empty list here, which counts as the title being gone.
  return PollUntil([&] { return !VisibleTitles().contains(title); }, limitMs);
}

bool XSession::WaitForTitle(const QString& window, const QString& title, int limitMs) const {
  // A window id that no longer exists gives an empty title, so this waits the full limit unless
  // `title` is empty.
  return PollUntil([&] { return Title(window) == title; }, limitMs);
}

QString XSession::Title(const QString& window) const {
  // Trimming drops the newline xdotool prints after the name; a failure gives an empty string.
  return XDoTool({QStringLiteral("getwindowname"), window}).value_or(QString()).trimmed();
}

QRect XSession::Geometry(const QString& window) const {
  // xwininfo reports where the client area is on the screen; xdotool's own
  // answer counts a reparenting window manager's frame offsets twice.
  bool ok = false;
  const QString out = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}, &ok);
  if (!ok) return {};
  int x = 0, y = 0, width = 0, height = 0;
  for (const QString& raw : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString line = raw.trimmed();
    // Each value is what follows the first colon, for example "Absolute upper-left X:  640" gives
    // 640; lines that are missing leave 0, and a failed run gives a null rectangle.
    const int value = line.section(QLatin1Char(':'), 1).trimmed().toInt();
    if (line.startsWith(QLatin1String("Absolute upper-left X:"))) x = value;
    else if (line.startsWith(QLatin1String("Absolute upper-left Y:"))) y = value;
    else if (line.startsWith(QLatin1String("Width:"))) width = value;
    else if (line.startsWith(QLatin1String("Height:"))) height = value;
  }
  return QRect(x, y, width, height);
}

void XSession::Click(const QPoint& screen) const {
  // No "--sync": it waits for the pointer to move, which it never does when
  // it is already there. The server takes the events in order anyway.
  XDoTool({QStringLiteral("mousemove"), QString::number(screen.x()),
           QString::number(screen.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void XSession::Drag(const QPoint& from, const QPoint& to) const {
  // One chain, so nothing comes between the press and the release; short
  // pauses let the program see each step as a user's hand would make it.
  const QPoint middle = (from + to) / 2;
  auto at = [](const QPoint& p) { return QStringList{QString::number(p.x()), QString::number(p.y())}; };
  QStringList args{QStringLiteral("mousemove")};
  args << at(from) << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mousedown")
       << QStringLiteral("1") << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mousemove")
       << at(middle) << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mousemove") << at(to)
       << QStringLiteral("sleep") << QStringLiteral("0.2") << QStringLiteral("mouseup") << QStringLiteral("1");
  XDoTool(args);
}

void XSession::MoveTo(const QPoint& screen) const {
  XDoTool({QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y())});
}

QByteArray XSession::Grab(const QRect& screen) const {
  bool ok = false;
  // The crop uses ImageMagick's WxH+X+Y form, for example QRect(10,20,300,40) gives
  // "300x40+10+20"; +repage drops the crop offset and ppm:- writes the picture to standard output.
  const QString crop = QStringLiteral("%1x%2+%3+%4").arg(screen.width()).arg(screen.height()).arg(screen.x()).arg(screen.y());
  QByteArray picture = RunBytes(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                           QStringLiteral("-crop"), crop, QStringLiteral("+repage"),
                                                           QStringLiteral("ppm:-")},
                                &ok);
  return ok ? picture : QByteArray();
}

void XSession::Key(const QString& keys) const {
  // --clearmodifiers releases modifier keys held at that moment, so a combination such as "ctrl+s"
  // is not mixed with a stuck key.
  XDoTool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

void XSession::Type(const QString& text) const {
  // A pause of 20 ms between keystrokes.
  XDoTool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

void XSession::Activate(const QString& window) const {
  // --sync makes xdotool return only once the window is active.
  XDoTool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
}

// ---- ProgramRun ----

ProgramRun::ProgramRun(const XSession& session, const QString& program, const QString& sample)
    : m_session(session), m_program(program), m_sample(sample) {}

// Runs before the members are destroyed, so the program ends before the temporary folder is
// removed.
ProgramRun::~ProgramRun() { EndProcess(m_process); }

// Must come before the first Start: LayOut copies into Folder and ProgramFolder, which this switch
// changes.
void ProgramRun::PlaceCatalogApart() { m_apart = true; }

QString ProgramRun::Folder() const {
  // Placed apart, the catalog is <temp>/catalog; otherwise it is the temporary folder itself,
  // shared with the executable.
  return m_apart ? QDir(m_dir.path()).filePath(QStringLiteral("catalog")) : m_dir.path();
}

QString ProgramRun::ProgramFolder() const {
  return m_apart ? QDir(m_dir.path()).filePath(QStringLiteral("program")) : m_dir.path();
}

QString ProgramRun::LayOut() {
  if (!m_dir.isValid()) return QStringLiteral("no temporary folder");
  const QDir catalog(Folder());
  // Each sample file keeps its relative path, for example <sample>/Languages/Deutsch.lng becomes
  // <catalog>/Languages/Deutsch.lng.
  QDirIterator it(m_sample, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString to = catalog.filePath(QDir(m_sample).relativeFilePath(from));
    catalog.mkpath(QFileInfo(to).path());
    // QFile::copy refuses to overwrite, so laying out twice would fail; m_laidOut keeps it to
    // once.
    if (!QFile::copy(from, to)) return QStringLiteral("cannot copy ") + from;
  }
  const QDir root(m_dir.path());
  root.mkpath(ProgramFolder());
  const QString executable = QDir(ProgramFolder()).filePath(QFileInfo(m_program).fileName());
  if (!QFile::copy(m_program, executable)) return QStringLiteral("cannot copy the program ") + m_program;
  root.mkpath(QStringLiteral("runtime"));
  // Owner-only permissions, as the XDG base directory rules expect of XDG_RUNTIME_DIR.
  QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  m_laidOut = true;
  return QString();
}

QString ProgramRun::Start(const QStringList& args) {
  // A restart after Stop reuses the files already laid out, so whatever the previous run saved is
  // still there.
  if (!m_laidOut) {
    const QString failure = LayOut();
    if (!failure.isEmpty()) return failure;
  }
  const QDir root(m_dir.path());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), m_session.Display());
  // The program sees the server as it is: no scale, font resolution or
  // style of the user's.
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // Removed after the platform is set and before m_variables are applied, so a value set through
  // SetVariable, such as QT_SCALE_FACTOR=2, survives.
  for (const char* name : kUnpinnedQtVariables) env.remove(QString::fromLatin1(name));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
  // The program's own settings and data go with the run, never into the
  // user's.
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
  // What this run sets on purpose (a screen scale) comes last.
  for (const auto& [name, value] : m_variables) env.insert(name, value);
  m_process.setProcessEnvironment(env);
  m_process.setWorkingDirectory(root.path());
  // Starts the copy in ProgramFolder, not the built executable at m_program.
  m_process.start(QDir(ProgramFolder()).filePath(QFileInfo(m_program).fileName()), args);
  if (!m_process.waitForStarted(10000)) return QStringLiteral("the program did not start: ") + m_process.errorString();
  return QString();
}

void ProgramRun::Stop() { EndProcess(m_process); }

// Entries are applied in order, so setting one name twice leaves the later value.
void ProgramRun::SetVariable(const QString& name, const QString& value) { m_variables.append({name, value}); }

QString ProgramRun::LanguageFile(const QString& name) const {
  return QDir(Folder()).filePath(QStringLiteral("Languages/") + name);
}

// Reading drains the buffer, so each call returns only what arrived since the previous call.
QString ProgramRun::Errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }
