/*
 * Builds the base dialog in code and wires its creation and closing events to virtual hooks. The
 * public constructor delegates to the protected one and then calls FinishCreate. A derived dialog
 * uses the protected constructor instead, adds its own parts, and then finishes creation itself.
 * When the creation event fires, FormCreate runs PrepareDialog and then InitializeDialog, and the
 * close event runs CloseDialog.
 */
#include "controls/DialogBase.h"

#include "controls/AutoHintLabel.h"
#include "controls/CorelButton.h"
#include "toolkit/Image.h"

const TClassInfo& TBaseDlg::StaticClass() {
  static const TClassInfo info("TBaseDlg", &TForm::StaticClass());
  return info;
}

// OnCreate has already been assigned by the delegated constructor, so it is in place before
// FinishCreate runs.
TBaseDlg::TBaseDlg(TComponent* owner) : TBaseDlg(owner, TInherited{}) { FinishCreate(); }

TBaseDlg::TBaseDlg(TComponent* owner, TInherited) : TForm(owner) {
  SetCaption(QStringLiteral("basedlg"));
  SetBorderIcons({TBorderIcon::biSystemMenu});
  SetPosition(TPosition::poDefault);
  SetShowHint(true);
  Font().SetName(QStringLiteral("MS Shell Dlg"));
  Font().SetHeight(-11);
  // This client size matches the component bounds below: the separator at y 65, the buttons from y
  // 70 and the hint label from y 82.
  SetClientSize(353, 98);
  CreateComponents();
  // Both handlers capture this and are set after CreateComponents, so the parts exist before
  // either handler can run.
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TBaseDlg::CreateComponents() {
  m_bevel1 = new TBevel(this);
  m_bevel1->SetName(QStringLiteral("Bevel1"));
  m_bevel1->SetParent(this);
  m_bevel1->SetBounds(3, 65, 347, 2);
  m_bevel1->SetShape(TBevelShape::bsBottomLine);
  m_bevel1->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akRight, TAnchorKind::akBottom});

  m_hintLabel = new TOrqAutoHintLabel(this);
  m_hintLabel->SetName(QStringLiteral("OrqAutoHintLabel1"));
  m_hintLabel->SetParent(this);
  m_hintLabel->SetAutoSize(false);
  m_hintLabel->SetTransparent(true);
  m_hintLabel->SetCaption(QString());
  m_hintLabel->SetBounds(0, 82, 353, 16);
  m_hintLabel->SetAlign(TAlign::alBottom);

  // Each button is 75 wide and sits 78 to the right of the previous one. btn1 ends at x 350, the
  // same right edge as the bevel (3 + 347).
  auto button = [this](const char* name, int left) {
    auto* b = new TCorelButton(this);
    b->SetName(QString::fromLatin1(name));
    b->SetParent(this);
    b->SetCaption(QString::fromLatin1(name));
    b->SetBounds(left, 70, 75, 25);
    // Anchoring to the right and bottom keeps the row in the lower right corner when the dialog is
    // resized.
    b->SetAnchors({TAnchorKind::akRight, TAnchorKind::akBottom});
    b->SetVisible(false);
    return b;
  };
  m_btn1 = button("btn1", 275);
  m_btn2 = button("btn2", 197);
  m_btn3 = button("btn3", 119);
  m_btn4 = button("btn4", 41);
  // Tab order runs from left to right, starting with btn4.
  m_btn4->SetTabOrder(0);
  m_btn3->SetTabOrder(1);
  m_btn2->SetTabOrder(2);
  m_btn1->SetTabOrder(3);
}

void TBaseDlg::FormCreate(TObject*) {
  PrepareDialog();
  InitializeDialog();
  // Dialogs start in the normal window state here, so they always open
  // centred over the window that owns them.
  SetPosition(TPosition::poOwnerFormCenter);
  // The font is also reset after the hooks, so a font name set in a hook is overridden.
  Font().SetName(QString::fromLatin1(kDefaultFontName));
  Font().SetCharset(DEFAULT_CHARSET);
}

void TBaseDlg::FormClose(TObject*, TCloseAction&) { CloseDialog(); }
