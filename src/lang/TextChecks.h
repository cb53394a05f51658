// The checks of one translated text against its reference text, as a
// translator's tool makes them: the format specifiers, the accelerator, the
// spaces at either end, the line breaks ("|") and the ending ":" or "...".
// Each failed check is one problem, described in words a translator reads.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The format specifiers of a text in order, each as its index (when it has
// one), its conversion letter in lower case and nothing else: "%0:s" gives
// "0:s", "%-5.2f" gives "f", "%*d" gives "d". "%%" is a literal percent
// sign and no specifier; a "%" that starts no specifier is ignored.
QStringList FormatSpecifiers(const QString& text);

// The accelerator letter of a caption in upper case: the character after a
// single "&" ("&&" is a literal ampersand). A null character when there is
// none.
QChar AcceleratorOf(const QString& text);

// What is wrong with the translation for its reference: an empty list when
// every check passes. The duplicate accelerators of a window are a check of
// many texts at once and are found by the table (TranslationTable.h).
QStringList CheckTranslation(const QString& reference, const QString& translation);
