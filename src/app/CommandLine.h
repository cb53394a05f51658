// The command-line modes for translators and automated checks. They need no
// display and never write a language file.
#pragma once

#include <QStringList>

#include <iosfwd>
#include <optional>

// Runs the mode the arguments ask for and returns the exit status; nothing
// when the arguments ask for the window.
//   --check FILE... [--reference REF] [--encoding NAME] [--verbose]
//                         0: no errors, 1: errors, 2: unreadable file or bad arguments;
//                         layout problems of the panel are warnings
//   --stats FILE --reference REF
//                         0: printed, 2: unreadable file or bad arguments
//   --render FILE OUT.png [--dpi N] [--scale S] [--problems] [--encoding NAME] [--verbose]
//                         0: written, 2: unreadable file, bad arguments or unwritable picture
//   --help                0
//   --catalog without a folder: 2
std::optional<int> RunCommandLine(const QStringList& args, std::ostream& out, std::ostream& err);
// The folder of "--catalog FOLDER"; empty without the option.
QString CatalogArgument(const QStringList& args);
// Whether the arguments ask for a mode without a window (so no display is needed).
bool IsCommandLineMode(int argc, char** argv);
// Checks one language/GUI file: prints one line per problem (a file information block the
// language list cannot find and each layout problem of the panel are warnings); true when it
// had no errors.
bool CheckLanguageFile(const QString& fileName, std::ostream& out);
