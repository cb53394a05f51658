/*
 * Builds a modal dialog that edits a string list in a memo, with a label that shows the current
 * line count. The constructor creates and places every control in code. SetLines copies a list
 * into the memo, Execute shows the dialog modally and reports whether OK closed it, and Lines
 * gives the memo's lines for reading the result.
 */
#include "inspector/StringListDialog.h"

#include "toolkit/Buttons.h"
#include "toolkit/Edit.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/SysUtils.h"

const TClassInfo& TELStringsEditorDlg::StaticClass() {
  static const TClassInfo info("TELStringsEditorDlg", &TForm::StaticClass());
  return info;
}

TELStringsEditorDlg::TELStringsEditorDlg(TComponent* owner) : TForm(owner) {
  SetName(QStringLiteral("ELStringsEditorDlg"));
  SetBorderStyle(TFormBorderStyle::bsDialog);
  SetBorderIcons({TBorderIcon::biSystemMenu});
  SetPosition(TPosition::poScreenCenter);
  SetClientSize(431, 279);

  m_lbLineCount = new TLabel(this);
  m_lbLineCount->SetName(QStringLiteral("lbLineCount"));
  m_lbLineCount->SetParent(this);
  m_lbLineCount->SetAutoSize(false);
  m_lbLineCount->SetBounds(12, 12, 169, 17);
  m_lbLineCount->SetCaption(QStringLiteral("0 lines"));

  m_bvlMain = new TBevel(this);
  m_bvlMain->SetName(QStringLiteral("bvlMain"));
  m_bvlMain->SetParent(this);
  m_bvlMain->SetShape(TBevelShape::bsFrame);
  m_bvlMain->SetBounds(8, 8, 413, 229);

  m_btnOk = new TButton(this);
  m_btnOk->SetName(QStringLiteral("btnOk"));
  m_btnOk->SetParent(this);
  m_btnOk->SetBounds(265, 248, 75, 25);
  m_btnOk->SetCaption(QStringLiteral("&OK"));
  m_btnOk->SetDefault(true);
  // ShowModal returns this value when OK is pressed, and Execute compares against it.
  m_btnOk->SetModalResult(mrOk);
  m_btnOk->SetTabOrder(0);

  m_btnCancel = new TButton(this);
  m_btnCancel->SetName(QStringLiteral("btnCancel"));
  m_btnCancel->SetParent(this);
  m_btnCancel->SetBounds(345, 248, 75, 25);
  m_btnCancel->SetCaption(QStringLiteral("Cancel"));
  // Pressing Escape closes the dialog with mrCancel, so Execute returns false.
  m_btnCancel->SetCancel(true);
  m_btnCancel->SetModalResult(mrCancel);
  m_btnCancel->SetTabOrder(1);

  m_memMain = new TMemo(this);
  m_memMain->SetName(QStringLiteral("memMain"));
  m_memMain->SetParent(this);
  m_memMain->SetBounds(16, 31, 397, 197);
  m_memMain->SetScrollBars(TScrollStyle::ssBoth);
  m_memMain->SetWordWrap(false);
  m_memMain->SetTabOrder(2);
  // Every memo edit refreshes the line count through memMainChange.
  m_memMain->OnChange = [this](TObject* sender) { memMainChange(sender); };
  // Called once all child controls exist and are placed.
  FinishCreate();
}

TStrings& TELStringsEditorDlg::Lines() { return m_memMain->Lines(); }

void TELStringsEditorDlg::SetLines(const TStrings& lines) { m_memMain->Lines().Assign(&lines); }

bool TELStringsEditorDlg::Execute() {
  SetCaption(QStringLiteral("String List Editor"));
  // The form says "&OK"; this is the text shown.
  m_btnOk->SetCaption(QStringLiteral("&Ok"));
  m_btnCancel->SetCaption(QStringLiteral("Cancel"));
  // Shows the count for the lines present when the dialog opens, including lines given through
  // SetLines.
  ShowLineCount();
  return ShowModal() == mrOk;
}

void TELStringsEditorDlg::memMainChange(TObject*) { ShowLineCount(); }

void TELStringsEditorDlg::ShowLineCount() {
  // E.g. a memo with 3 lines shows "3 lines".
  m_lbLineCount->SetCaption(Format("%d lines", {m_memMain->Lines().Count()}));
}
