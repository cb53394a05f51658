#include "app/CommandLine.h"

#include "app/MainWindow.h"
#include "designer/DesignMarks.h"
#include "frame/LayoutCheck.h"
#include "frame/MovieFrame.h"
#include "lang/FileEncoding.h"
#include "lang/ReferenceReport.h"
#include "lang/Translator.h"
#include "lang/LanguageFileReader.h"
#include "lang/LanguageFrame.h"
#include "lang/Translator.h"
#include "prefs/ProgramSettings.h"
#include "toolkit/Application.h"
#include "toolkit/PaintScale.h"
#include "toolkit/Screen.h"
#include "toolkit/SysUtils.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QWidget>

#include <cstring>
#include <memory>
#include <ostream>

namespace {

const char* const kUsage =
    "Usage: vornik-gui-designer [--catalog FOLDER] [/prefs FILE] [/tr_show_errors] [--screenshot OUT.png]\n"
    "       vornik-gui-designer --check FILE... [--reference REF] [--encoding NAME] [--verbose]\n"
    "       vornik-gui-designer --stats FILE --reference REF\n"
    "       vornik-gui-designer --render FILE OUT.png [--dpi N] [--scale S] [--problems] [--encoding NAME] [--verbose]\n"
    "\n"
    "Without options the designer starts in its window.\n"
    "  --catalog FOLDER       works on the catalog in FOLDER (the folder holding prefs.xml and Languages)\n"
    "                         and remembers it. Without it: the program's own folder when that is a\n"
    "                         catalog, else the catalog used last, else a copy of the installed sample\n"
    "                         made in ~/.local/share/vornik-gui-designer/sample.\n"
    "  --screenshot OUT.png   saves a picture of the screen once the window shows, then ends.\n"
    "  --check FILE...        applies each language/GUI file to a main window (\"MainForm\") and a movie\n"
    "                         panel (\"TMovieFrame\", layout keys included) and prints one line per problem:\n"
    "                         FILE:LINE: error: ... for every line that would be reported as an error,\n"
    "                         FILE:LINE: warning: ... for every line that changes nothing, and for every\n"
    "                         layout problem of the panel (a caption that does not fit, controls that\n"
    "                         overlap, a control outside the panel; also at 120 dpi), on the line of the\n"
    "                         control's Caption key, else of its Left key, else line 1.\n"
    "                         Exit status 0 without errors, 1 with errors, 2 when a file cannot be read\n"
    "                         or the arguments are wrong. Files are never written.\n"
    "  --reference REF        with --check, also compares each file's texts with those of REF (for\n"
    "                         example Languages/English.lng) and prints a warning for each placeholder,\n"
    "                         accelerator, space, line break (|) or ending that differs from REF's.\n"
    "  --stats FILE           prints how much of FILE is translated against REF: translated, missing,\n"
    "                         same as the reference, obsolete and with problems.\n"
    "  --render FILE OUT.png  saves a picture of the main window as it looks after opening FILE with\n"
    "                         \"Load GUI\".\n"
    "  --dpi N                renders as a screen of N pixels per inch (48 to 480, for example 120 or\n"
    "                         144) shows it: the panel's controls scaled by N / 96 and its text in the\n"
    "                         default 8-point font of that screen.\n"
    "  --scale S              renders as a screen with desktop scaling S (1 to 4, for example 1.25, 1.5\n"
    "                         or 2) shows it: the same layout with S x S device pixels per pixel, its\n"
    "                         text and lines drawn at that resolution.\n"
    "  --problems             outlines in red the controls with layout problems, as the designer does.\n";

std::string Local(const QString& text) { return text.toLocal8Bit().toStdString(); }

// Why a file cannot be used as a language/GUI file, as a report line; empty
// when it can.
std::string ReadProblem(const QString& fileName) {
  const TLanguageFileRead read = ReadLanguageFile(fileName);
  return read.Ok() ? std::string() : Local(fileName) + ": error: the file cannot be read: " + Local(read.Error) + "\n";
}

// A main window for a mode without a window: the translator of the program,
// the window built but never shown.
struct Workbench {
  Workbench() {
    if (!Settings) {
      Settings = new TSettings;
      ownsSettings = true;
    }
    translator = std::make_unique<TOrqTranslator>(nullptr);
    previous = Translator;
    Translator = translator.get();
    form = new TMainForm(nullptr);
  }
  ~Workbench() {
    TComponent::Free(form);
    Translator = previous;
    if (ownsSettings) {
      delete Settings;
      Settings = nullptr;
    }
  }
  std::unique_ptr<TOrqTranslator> translator;
  TOrqTranslator* previous = nullptr;
  TMainForm* form = nullptr;
  bool ownsSettings = false;
};

// Room for the panel as a screen of `dpi` pixels per inch shows it: the
// panel's design size grows with the resolution, and the window by as much,
// so the panel's re-layout scales its controls into a panel of their size
// instead of past its edges. The designer's own column keeps its size.
void MakeRoomForResolution(TMainForm& form, int dpi) {
  TMovieFrame& frame = *form.FrmMovie();
  const auto scale = [dpi](int value) { return RoundHalfEven(static_cast<double>(int64_t{dpi} * value) / 96.0); };
  const int growX = scale(frame.Width()) - frame.Width();
  const int growY = scale(frame.Height()) - frame.Height();
  // The frame's children stay where they are while the frame grows; the
  // re-layout places them.
  frame.BeginLoading();
  const auto endLoading = qScopeGuard([&frame] { frame.EndLoading(); });
  frame.Constraints().SetMinWidth(scale(frame.Constraints().MinWidth()));
  frame.Constraints().SetMinHeight(scale(frame.Constraints().MinHeight()));
  form.SetClientSize(form.ClientWidth() + growX, form.ClientHeight() + growY);
}

const char* Warning(TLineOutcome outcome) {
  switch (outcome) {
    case TLineOutcome::NoProperty: return "no such property; the line changes nothing";
    case TLineOutcome::NotSettable: return "the property cannot be set from a file; the line changes nothing";
    case TLineOutcome::NothingHeld: return "the path leads to nothing; the line changes nothing";
    default: return nullptr;
  }
}

// Why the language list would show a file as "?", with the line to look
// at; nothing when it finds the file information.
std::optional<std::pair<int, QString>> FileInformationProblem(const QString& fileName) {
  if (TLanguageFrame::ReadFileInfo(fileName).Name != QLatin1String("?")) return std::nullopt;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  const auto lineOf = [&bytes](qsizetype offset) { return static_cast<int>(bytes.left(offset).count('\n')) + 1; };
  for (qsizetype i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
      return std::make_pair(lineOf(i), QStringLiteral("line feeds without carriage returns: the language list "
                                                      "cannot read the file information and shows \"?\""));
  const qsizetype header = bytes.indexOf("[FileInformation]");
  if (header < 0) {
    const qsizetype other = bytes.toLower().indexOf("[fileinformation]");
    if (other >= 0)
      return std::make_pair(lineOf(other), QStringLiteral("the language list finds only \"[FileInformation]\" "
                                                          "written exactly so; it shows the file as \"?\""));
    return std::make_pair(1, QStringLiteral("no \"[FileInformation]\" block: the language list shows \"?\""));
  }
  const qsizetype blank = bytes.indexOf("\r\n\r\n");
  if (blank >= 0 && blank < header)
    return std::make_pair(lineOf(header), QStringLiteral("\"[FileInformation]\" comes after the first blank line: "
                                                         "the language list shows \"?\""));
  return std::make_pair(lineOf(header), QStringLiteral("the file information block is not followed by a blank "
                                                       "line: the language list shows \"?\""));
}

// The line numbers (from 1) of the keys of the panel's section, by key in
// lower case; a key written twice counts where it is written last, as that
// value is the one applied.
QHash<QString, int> PanelKeyLines(const TStringList& lines) {
  QHash<QString, int> keys;
  const QString header = QStringLiteral("[TMovieFrame]");
  int i = 0;
  while (i < lines.Count() && !SameText(lines[i], header)) ++i;
  for (++i; i < lines.Count(); ++i) {
    const QString line = lines[i];
    if (line.startsWith(QLatin1Char('['))) break;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq > 0) keys.insert(Trim(line.left(eq)).toLower(), i + 1);
  }
  return keys;
}

// Where a layout problem of a control is reported: its caption key, else
// its Left key, else the first line.
int ProblemLine(const QHash<QString, int>& keys, const QString& control) {
  const QString name = control.toLower();
  return keys.value(name + QStringLiteral(".caption"), keys.value(name + QStringLiteral(".left"), 1));
}

// Red outlines around the controls with layout problems in a picture of the window.
void DrawProblemOutlines(QImage& picture, const TMainForm& form, const std::vector<TLayoutProblem>& problems) {
  QPainter painter(&picture);
  const QPoint origin = form.ClientOrigin();
  for (const TLayoutProblem& problem : problems)
    for (const TControl* control : {problem.Control, problem.Other}) {
      if (!control) continue;
      const QRect bounds(control->ClientOrigin() - origin, QSize(control->Width(), control->Height()));
      for (const QRect& r : TDesignMarks::OutlineRegion(bounds)) painter.fillRect(r, TDesignMarks::OutlineColor());
    }
}

}  // namespace

bool IsCommandLineMode(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    for (const char* mode : {"--check", "--stats", "--render", "--help"})
      if (std::strcmp(argv[i], mode) == 0) return true;
  return false;
}

bool CheckLanguageFile(const QString& fileName, std::ostream& out) {
  Workbench bench;
  bool ok = true;
  const std::string name = Local(fileName);
  if (const auto problem = FileInformationProblem(fileName))
    out << name << ":" << problem->first << ": warning: " << Local(problem->second) << "\n";
  bench.translator->OnLine = [&](const TLineReport& report) {
    const std::string where = name + ":" + std::to_string(report.LineIndex + 1) + ": ";
    if (report.Outcome == TLineOutcome::Failed) {
      ok = false;
      out << where << "error: Unable to assign value for " << Local(report.Path) << " = " << Local(report.Value)
          << "\n";
    } else if (const char* warning = Warning(report.Outcome)) {
      out << where << "warning: " << Local(report.Path) << ": " << warning << "\n";
    }
  };
  // The file opened as the program opens it with its layout.
  bench.form->SetGUIChoice(TGUIChoice::LoadGUI);
  bench.form->ApplyLanguageFile(fileName);
  const QHash<QString, int> keys = PanelKeyLines(*bench.translator->FileLines());
  for (const TLayoutProblem& problem : CheckLayout(*bench.form->FrmMovie()))
    out << name << ":" << ProblemLine(keys, problem.Control->Name()) << ": warning: " << Local(problem.Message())
        << "\n";
  return ok;
}

namespace {

// The arguments after the mode: the files and pictures in order, and the
// options wherever they stand.
struct Arguments {
  QStringList positional;
  std::optional<QString> dpi;
  std::optional<QString> scale;
  std::optional<QString> encoding;
  std::optional<QString> reference;
  bool verbose = false;
  bool problems = false;
  QString error;  // the first mistake
};

// `rendering`: the options of --render (--dpi, --problems) rather than
// those of --check and --stats (--reference).
Arguments ParseArguments(const QStringList& args, bool rendering) {
  Arguments parsed;
  for (qsizetype i = 2; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("--verbose")) {
      parsed.verbose = true;
    } else if (rendering && arg == QLatin1String("--problems")) {
      parsed.problems = true;
    } else if (arg == QLatin1String("--encoding") ||
               (rendering && (arg == QLatin1String("--dpi") || arg == QLatin1String("--scale"))) ||
               (!rendering && arg == QLatin1String("--reference"))) {
      if (i + 1 >= args.size()) {
        if (parsed.error.isEmpty()) parsed.error = arg + QStringLiteral(" needs a value");
        break;
      }
      std::optional<QString>& value = arg == QLatin1String("--dpi")        ? parsed.dpi
                                      : arg == QLatin1String("--scale")     ? parsed.scale
                                      : arg == QLatin1String("--reference") ? parsed.reference
                                                                            : parsed.encoding;
      if (value && parsed.error.isEmpty()) parsed.error = arg + QStringLiteral(" is given twice");
      value = args[++i];
    } else {
      parsed.positional.append(arg);
    }
  }
  return parsed;
}

// "FILE: encoding: Windows-1251 (detected)", with the detected one beside
// an encoding given or chosen.
void PrintEncoding(const QString& fileName, std::ostream& out) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QByteArray bytes = file.readAll();
  const TFileEncoding used = LanguageFileEncoding(fileName, bytes);
  out << Local(fileName) << ": encoding: " << Local(FileEncodingText(used));
  if (used.Chosen) out << ", detected: " << Local(TextEncodingName(DetectTextEncoding(bytes)));
  out << "\n";
}

// The encodings the files are read in while a mode runs: the one given on
// the command line for every file, or those chosen in the program.
class EncodingsOfRun {
 public:
  EncodingsOfRun(const std::optional<TTextEncoding>& given, const QStringList& files)
      : m_stored(ProgramSettingsFileName()), m_given(QString()), m_previous(EncodingChoices) {
    if (given)
      for (const QString& file : files) m_given.Set(file, *given);
    EncodingChoices = given ? &m_given : &m_stored;
  }
  EncodingsOfRun(const EncodingsOfRun&) = delete;
  EncodingsOfRun& operator=(const EncodingsOfRun&) = delete;
  ~EncodingsOfRun() { EncodingChoices = m_previous; }

 private:
  TEncodingChoices m_stored;
  TEncodingChoices m_given;
  TEncodingChoices* m_previous;
};

int RunCheck(const Arguments& arguments, const std::optional<TTextEncoding>& encoding, std::ostream& out,
             std::ostream& err) {
  const QStringList& files = arguments.positional;
  if (files.isEmpty()) {
    err << "--check needs at least one file\n" << kUsage;
    return 2;
  }
  const EncodingsOfRun encodings(encoding, files);
  int status = 0;
  for (const QString& file : files) {
    if (const std::string problem = ReadProblem(file); !problem.empty()) {
      err << problem;
      status = 2;
      continue;
    }
    if (arguments.verbose) PrintEncoding(file, out);
    if (!CheckLanguageFile(file, out) && status == 0) status = 1;
    if (arguments.reference && !PrintReferenceChecks(file, *arguments.reference, out, err)) status = 2;
  }
  return status;
}

int RunStats(const Arguments& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.positional.size() != 1 || !arguments.reference) {
    err << "--stats needs one language/GUI file and --reference REF\n" << kUsage;
    return 2;
  }
  return PrintReferenceSummary(arguments.positional[0], *arguments.reference, out, err) ? 0 : 2;
}

int RunRender(const Arguments& arguments, const std::optional<TTextEncoding>& encoding, std::ostream& out,
              std::ostream& err) {
  if (arguments.positional.size() != 2) {
    err << "--render needs a language/GUI file and a picture file\n" << kUsage;
    return 2;
  }
  const QString& languageFile = arguments.positional[0];
  const QString& picture = arguments.positional[1];
  int dpi = 0;
  if (arguments.dpi) {
    bool ok = false;
    dpi = arguments.dpi->toInt(&ok);
    if (!ok || dpi < 48 || dpi > 480) {
      err << "--dpi needs a resolution from 48 to 480 pixels per inch\n";
      return 2;
    }
  }
  double scale = 1;
  if (arguments.scale) {
    bool ok = false;
    scale = arguments.scale->toDouble(&ok);
    if (!ok || !(scale >= 1 && scale <= 4)) {
      err << "--scale needs a scale factor from 1 to 4\n";
      return 2;
    }
  }
  if (const std::string problem = ReadProblem(languageFile); !problem.empty()) {
    err << problem;
    return 2;
  }
  const EncodingsOfRun encodings(encoding, {languageFile});
  if (arguments.verbose) PrintEncoding(languageFile, out);
  // The resolution the panel's re-layout and the fonts see, for this
  // picture only.
  const int previousDpi = Screen().PixelsPerInchOverride();
  if (dpi > 0) Screen().SetPixelsPerInch(dpi);
  const auto restoreDpi = qScopeGuard([previousDpi] { Screen().SetPixelsPerInch(previousDpi); });
  Workbench bench;
  // The panel as the catalog shows it there: the screen's default font,
  // 8 points, has more pixels on a finer screen. The designer's own
  // column keeps its look.
  if (dpi > 0) {
    bench.form->FrmMovie()->Font().SetSize(8);
    MakeRoomForResolution(*bench.form, dpi);
  }
  bench.form->SetGUIChoice(TGUIChoice::LoadGUI);
  bench.form->ShowForm();
  bench.form->ApplyLanguageFile(languageFile);
  QApplication::processEvents();
  // A scaled screen keeps the layout and has more device pixels for it:
  // the window is painted into a picture of that many pixels.
  QWidget* window = bench.form->Widget();
  QImage image = ScaledImage(window->size(), scale, QImage::Format_RGB32);
  image.fill(window->palette().color(QPalette::Window));
  window->render(&image);
  // A panel already laid out for another screen is checked as it stands;
  // at the design resolution the check also looks at 120 dpi, as the
  // designer's does.
  if (arguments.problems)
    DrawProblemOutlines(image, *bench.form,
                        CheckLayout(*bench.form->FrmMovie(), dpi > 0 && dpi != 96 ? TLayoutCheckScope::AsLaidOut
                                                                                  : TLayoutCheckScope::AlsoAt120));
  if (!image.save(picture, "PNG")) {
    err << Local(picture) << ": error: the picture cannot be written\n";
    return 2;
  }
  return 0;
}

}  // namespace

std::optional<int> RunCommandLine(const QStringList& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2) return std::nullopt;
  const QString mode = args[1];
  if (mode == QLatin1String("--help")) {
    out << kUsage;
    return 0;
  }
  if (mode == QLatin1String("--check") || mode == QLatin1String("--render") || mode == QLatin1String("--stats")) {
    const bool render = mode == QLatin1String("--render");
    const Arguments arguments = ParseArguments(args, render);
    if (!arguments.error.isEmpty()) {
      err << Local(arguments.error) << "\n" << kUsage;
      return 2;
    }
    if (mode == QLatin1String("--stats")) return RunStats(arguments, out, err);
    std::optional<TTextEncoding> encoding;
    if (arguments.encoding) {
      encoding = TextEncodingFromName(*arguments.encoding);
      if (!encoding) {
        err << "--encoding does not know " << Local(*arguments.encoding) << "; it takes UTF-8, Windows-874, "
            << "Windows-932 to Windows-950 and Windows-1250 to Windows-1258\n";
        return 2;
      }
    }
    return render ? RunRender(arguments, encoding, out, err) : RunCheck(arguments, encoding, out, err);
  }
  if (mode.startsWith(QLatin1String("--")) && mode != QLatin1String("--screenshot") &&
      mode != QLatin1String("--catalog")) {
    err << "Unknown option " << Local(mode) << "\n" << kUsage;
    return 2;
  }
  const qsizetype catalog = args.indexOf(QLatin1String("--catalog"));
  if (catalog >= 0 && catalog + 1 >= args.size()) {
    err << "--catalog needs a folder\n" << kUsage;
    return 2;
  }
  return std::nullopt;
}

QString CatalogArgument(const QStringList& args) {
  const qsizetype at = args.indexOf(QLatin1String("--catalog"));
  return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}
