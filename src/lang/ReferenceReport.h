// The command-line reports of a translation against a reference file: each
// failed check in the compiler-style form of --check, and the summary line.
#pragma once

#include <QString>

#include <iosfwd>

// Prints FILE:LINE: warning: KEY: PROBLEM for each failed check of the
// file's texts against the reference's. False when either file cannot be
// read (reported to `err`).
bool PrintReferenceChecks(const QString& fileName, const QString& referenceName, std::ostream& out,
                          std::ostream& err);
// Prints the summary line of the file against the reference. False when
// either file cannot be read (reported to `err`).
bool PrintReferenceSummary(const QString& fileName, const QString& referenceName, std::ostream& out,
                           std::ostream& err);
