/*
 * Chooses the run's catalog, makes it the program folder and remembers it only when it has no
 * problem; ShowCatalog then names a sample copy in the title or warns of the problem.
 */
#include "app/CatalogStart.h"

#include "app/CommandLine.h"
#include "prefs/ProgramSettings.h"
#include "prefs/UserSettings.h"
#include "toolkit/Application.h"
#include "toolkit/Forms.h"

#include <QDir>
#include <QTimer>

TCatalogChoice StartCatalog(const QStringList& args, const QString& programFolder) {
  const TCatalogChoice choice = ChooseCatalog(CatalogArgument(args), programFolder);
  SetProgramFolder(choice.Folder);
  if (choice.Problem.isEmpty()) RememberCatalog(choice.Folder);
  return choice;
}

void ShowCatalog(TCustomForm& mainForm, const TCatalogChoice& choice) {
  if (choice.Source == TCatalogChoice::TSource::SampleCopy && choice.Problem.isEmpty())
    mainForm.SetCaption(QStringLiteral("Vornik GUI designer - copy of the sample catalog in ") +
                        QDir::toNativeSeparators(choice.Folder));
  if (choice.Problem.isEmpty()) return;
  // A zero-delay timer holds the box back until the message loop runs; the lambda keeps its own
  // copy of the problem text, so it does not depend on the choice still existing.
  QTimer::singleShot(0, [problem = choice.Problem] {
    Application().Dialogs().MessageBox(problem, QStringLiteral("Vornik GUI designer"), MB_OK | MB_ICONWARNING);
  });
}
