#include "mainwindow/TMain.h"

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "mainwindow/DropDownButton.h"
#include "mainwindow/Glyphs.h"
#include "mainwindow/GroupBox.h"
#include "mainwindow/HexGrid.h"
#include "mainwindow/IdEdit.h"
#include "mainwindow/Led.h"
#include "mainwindow/WindowFonts.h"

namespace kestrel {

namespace {

constexpr int kClientWidth = 633;
constexpr int kClientHeight = 438;
constexpr int kButtonSize = 25;
constexpr int kButtonTop = 4;

QAction* MakeAction(QObject* owner, const char* name, const QString& caption,
                    const QKeySequence& shortcut, int tag, const QString& hint, bool enabled) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(shortcut);
  action->setProperty("Tag", tag);
  action->setToolTip(hint);
  action->setStatusTip(hint);
  action->setEnabled(enabled);
  return action;
}

// A menu item that shows an action's caption and shortcut, follows its
// enabled state and visibility and runs it when clicked. The shortcut itself
// stays with the action, so a key runs it once.
QAction* BindMenuItem(QMenu* menu, const char* name, QAction* target) {
  auto* item = new QAction(menu);
  item->setObjectName(QString::fromLatin1(name));
  auto sync = [item, target] {
    QString text = target->text();
    if (!target->shortcut().isEmpty()) {
      text += QLatin1Char('\t') + target->shortcut().toString(QKeySequence::NativeText);
    }
    item->setText(text);
    item->setStatusTip(target->statusTip());
    item->setEnabled(target->isEnabled());
    item->setVisible(target->isVisible());
  };
  sync();
  QObject::connect(target, &QAction::changed, item, sync);
  QObject::connect(item, &QAction::triggered, target, [target] { target->trigger(); });
  menu->addAction(item);
  return item;
}

void PlaceButton(QToolButton* button, const char* name, int left) {
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(left, kButtonTop, kButtonSize, kButtonSize);
  button->setAutoRaise(false);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setIconSize(QSize(18, 18));
  button->setFocusPolicy(Qt::NoFocus);
}

// A tool button bound to an action: it takes the action's hint, glyph and
// enabled state (QToolButton does) and follows every change of its
// visibility (done here). A button may start hidden while its action is
// visible, as the Open and Save buttons of slots 2 and 3 do.
QToolButton* ActionButton(QToolButton* button, const char* name, int left, QAction* action,
                          bool shown = true) {
  PlaceButton(button, name, left);
  button->setDefaultAction(action);
  button->setVisible(shown);
  auto sync = [button, action, was = action->isVisible()]() mutable {
    if (action->isVisible() != was) {
      was = action->isVisible();
      button->setVisible(was);
    }
  };
  QObject::connect(action, &QAction::changed, button, sync);
  return button;
}

QFrame* MakeToolBar(QWidget* parent, const char* name, int left, int width) {
  auto* bar = new QFrame(parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setGeometry(left, 0, width, 32);
  auto* groove = new QFrame(bar);
  groove->setFrameShape(QFrame::HLine);
  groove->setFrameShadow(QFrame::Sunken);
  groove->setGeometry(0, 0, width, 2);
  return bar;
}

// A label of the given weight (set explicitly, so a bold parent does not
// pass its weight on); never lower than its font needs.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                  bool bold) {
  auto* label = new QLabel(text, parent);
  if (name != nullptr) {
    label->setObjectName(QString::fromLatin1(name));
  }
  QFont f = label->font();
  f.setBold(bold);
  label->setFont(f);
  label->setGeometry(geometry.x(), geometry.y(), geometry.width(),
                     std::max(geometry.height(), label->fontMetrics().height()));
  return label;
}

// A title that takes the width its text needs.
QLabel* MakeTitle(QWidget* parent, const char* name, const QString& text, int top) {
  QLabel* label = MakeLabel(parent, name, text, QRect(32, top, 100, 13), true);
  label->resize(label->sizeHint().width(), label->height());
  return label;
}

// The slot number beside a grid: a red bold digit on a box in the
// highlight-text colour.
QLabel* MakeSlotLabel(QWidget* parent, const char* name, const QString& digit, int top) {
  QLabel* label = MakeLabel(parent, name, digit, QRect(7, top, 17, 13), true);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  QPalette pal = label->palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::HighlightedText));
  pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
  label->setPalette(pal);
  return label;
}

QLabel* MakeFileLabel(QWidget* parent, const char* name, int top) {
  QLabel* label = MakeLabel(parent, name, QString(), QRect(135, top, 329, 13), false);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // A file name is text, not markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}

HexGrid* MakeGrid(QWidget* page, const char* name, int tag, const QColor& background,
                  bool fixedLines, const QRect& geometry, QMenu* popup) {
  auto* grid = new HexGrid(background, fixedLines, page);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setProperty("Tag", tag);
  grid->setGeometry(geometry);
  grid->SetPopupMenu(popup);
  return grid;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                     bool checked) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  // Wider than designed where a stand-in face needs it.
  box->setGeometry(geometry.x(), geometry.y(), std::max(geometry.width(), box->sizeHint().width()),
                   geometry.height());
  box->setChecked(checked);
  return box;
}

QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& items,
                    const QRect& geometry) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->addItems(items);
  // No selection until the first Show of the tab.
  list->setCurrentIndex(-1);
  list->setGeometry(geometry);
  return list;
}

QGroupBox* MakeGroup(QWidget* parent, const QString& title, const QRect& geometry) {
  auto* group = new GroupBox(title, parent);
  group->setGeometry(geometry);
  if (!title.isEmpty()) {
    QFont f = group->font();
    f.setBold(true);
    group->setFont(f);
  }
  return group;
}

// The ID group: labels 0 to 3 beside four edits, two to a row. The group's
// title is bold, its contents are not.
void MakeIdGroup(QWidget* page, const std::array<IdEdit**, 4>& edits,
                 const std::array<const char*, 4>& names) {
  QGroupBox* group = MakeGroup(page, QStringLiteral("ID"), QRect(8, 184, 129, 57));
  QFont mono = MonoFont(8);
  mono.setBold(false);
  for (int i = 0; i < 4; ++i) {
    const int x = (i % 2 == 0) ? 8 : 70;
    const int y = (i < 2) ? 14 : 34;
    MakeLabel(group, nullptr, QString::number(i), QRect(x, y + 2, 10, 13), false);
    auto* edit = new IdEdit(group);
    edit->setObjectName(QString::fromLatin1(names[i]));
    edit->setProperty("Tag", i);
    edit->setFont(mono);
    edit->setGeometry(x + 12, y, 40, 18);
    *edits[i] = edit;
  }
}

QWidget* MakeDebugPage(QPlainTextEdit*& memo) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("PageDebug"));
  memo = new QPlainTextEdit(page);
  memo->setObjectName(QStringLiteral("Memo1"));
  memo->setGeometry(8, 8, 441, 281);
  memo->setFont(MonoFont(8));
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  QPalette pal = memo->palette();
  pal.setColor(QPalette::Base, pal.color(QPalette::ToolTipBase));
  pal.setColor(QPalette::Text, pal.color(QPalette::ToolTipText));
  memo->setPalette(pal);
  return page;
}

}  // namespace

TMain::TMain(QWidget* parent) : QMainWindow(parent), deviceGroup_(new QActionGroup(this)) {
  setObjectName(QStringLiteral("Main"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(FormFont());
  setWindowIcon(MakeGlyph(Glyph::App));
  deviceGroup_->setExclusive(true);

  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("Client"));
  client->setFixedSize(kClientWidth, kClientHeight);
  setCentralWidget(client);

  BuildActions();
  BuildMenus();
  BuildToolBars(client);

  Panel1 = new QFrame(client);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 32, 633, 387);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setLineWidth(1);

  BuildPages();
  BuildConfigTabs();
  BuildEnablePanel();
  BuildStatusBar(client);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(100);

  // Not resizable: the client area keeps its designed size.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

TMain::~TMain() = default;

QAction* TMain::Action(ActionId action) const {
  switch (action) {
    case ActionId::ActOpen1:
      return ActOpen1;
    case ActionId::ActOpen2:
      return ActOpen2;
    case ActionId::ActOpen3:
      return ActOpen3;
    case ActionId::ActSave1:
      return ActSave1;
    case ActionId::ActSave2:
      return ActSave2;
    case ActionId::ActSave3:
      return ActSave3;
    case ActionId::ActErase:
      return ActErase;
  }
  return ActErase;
}

int TMain::Tag(const QObject* object) {
  return object != nullptr ? object->property("Tag").toInt() : 0;
}

void TMain::BuildActions() {
  ActExit = MakeAction(this, "ActExit", QStringLiteral("E&xit"), QKeySequence(Qt::ALT | Qt::Key_X),
                       0, QStringLiteral("Exit"), true);
  ActOpen1 = MakeAction(this, "ActOpen1", QStringLiteral("Open file for (1)..."),
                        QKeySequence(Qt::Key_F5), 1, QStringLiteral("Open file for (1)"), true);
  ActOpen2 = MakeAction(this, "ActOpen2", QStringLiteral("Open file for (2)..."),
                        QKeySequence(Qt::Key_F6), 2, QStringLiteral("Open file for (2)"), true);
  ActOpen3 = MakeAction(this, "ActOpen3", QStringLiteral("Open file for (3)..."),
                        QKeySequence(Qt::Key_F7), 3, QStringLiteral("Open file for (3)"), true);
  FastOpen = MakeAction(this, "FastOpen", QStringLiteral("Fast Open"), QKeySequence(Qt::Key_F8), 0,
                        QString(), true);
  ActSave1 = MakeAction(this, "ActSave1", QStringLiteral("Save file from (1)..."),
                        QKeySequence(Qt::SHIFT | Qt::Key_F5), 1,
                        QStringLiteral("Save file from (1)"), true);
  ActSave2 = MakeAction(this, "ActSave2", QStringLiteral("Save file from (2)..."),
                        QKeySequence(Qt::SHIFT | Qt::Key_F6), 2,
                        QStringLiteral("Save file from (2)"), true);
  ActSave3 = MakeAction(this, "ActSave3", QStringLiteral("Save file from (3)..."),
                        QKeySequence(Qt::SHIFT | Qt::Key_F7), 3,
                        QStringLiteral("Save file from (3)"), true);
  ActConfig = MakeAction(this, "ActConfig", QStringLiteral("Configuration..."),
                         QKeySequence(Qt::Key_F12), 0, QStringLiteral("Configuration"), true);
  ActRead = MakeAction(this, "ActRead", QStringLiteral("Read"), QKeySequence(Qt::Key_F2), 1,
                       QStringLiteral("Read Device"), false);
  ActErase = MakeAction(this, "ActErase", QStringLiteral("Erase"), QKeySequence(), 2,
                        QStringLiteral("Erase Device"), false);
  ActBlankChk = MakeAction(this, "ActBlankChk", QStringLiteral("Blank Check"), QKeySequence(), 3,
                           QStringLiteral("Blank Check"), false);
  ActVerify = MakeAction(this, "ActVerify", QStringLiteral("Verify"), QKeySequence(), 4,
                         QStringLiteral("Verify"), false);
  ActProg = MakeAction(this, "ActProg", QStringLiteral("Program"), QKeySequence(Qt::Key_F3), 5,
                       QStringLiteral("Program Device"), false);

  ActExit->setIcon(MakeGlyph(Glyph::Exit));
  for (QAction* a : {ActOpen1, ActOpen2, ActOpen3}) {
    a->setIcon(MakeGlyph(Glyph::Open));
  }
  for (QAction* a : {ActSave1, ActSave2, ActSave3}) {
    a->setIcon(MakeGlyph(Glyph::Save));
  }
  ActConfig->setIcon(MakeGlyph(Glyph::Utilities));
  ActRead->setIcon(MakeGlyph(Glyph::Read));
  ActErase->setIcon(MakeGlyph(Glyph::Erase));
  ActBlankChk->setIcon(MakeGlyph(Glyph::Blank));
  ActVerify->setIcon(MakeGlyph(Glyph::Verify));
  ActProg->setIcon(MakeGlyph(Glyph::Program));

  // Shortcuts work anywhere in the window, menus open or not.
  addActions({ActExit, ActOpen1, ActOpen2, ActOpen3, FastOpen, ActSave1, ActSave2, ActSave3,
              ActConfig, ActRead, ActErase, ActBlankChk, ActVerify, ActProg});
}

void TMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  MnuFile = bar->addMenu(QStringLiteral("&File"));
  MnuFile->setObjectName(QStringLiteral("MnuFile"));
  MnuFileOpen1 = BindMenuItem(MnuFile, "MnuFileOpen1", ActOpen1);
  MnuFileOpen2 = BindMenuItem(MnuFile, "MnuFileOpen2", ActOpen2);
  MnuFileOpen3 = BindMenuItem(MnuFile, "MnuFileOpen3", ActOpen3);
  QuickLoad1 = BindMenuItem(MnuFile, "QuickLoad1", FastOpen);
  MnuFile->addSeparator();
  MnuFileSave1 = BindMenuItem(MnuFile, "MnuFileSave1", ActSave1);
  MnuFileSave2 = BindMenuItem(MnuFile, "MnuFileSave2", ActSave2);
  MnuFileSave3 = BindMenuItem(MnuFile, "MnuFileSave3", ActSave3);
  MnuFile->addSeparator();
  Configuration1 = BindMenuItem(MnuFile, "Configuration1", ActConfig);
  MnuFile->addSeparator();
  Exit1 = BindMenuItem(MnuFile, "Exit1", ActExit);

  MnuDevices = bar->addMenu(QStringLiteral("&Devices"));
  MnuDevices->setObjectName(QStringLiteral("MnuDevices"));

  MnuAction = bar->addMenu(QStringLiteral("&Action"));
  MnuAction->setObjectName(QStringLiteral("MnuAction"));
  Read1 = BindMenuItem(MnuAction, "Read1", ActRead);
  Program1 = BindMenuItem(MnuAction, "Program1", ActProg);
  Erase1 = BindMenuItem(MnuAction, "Erase1", ActErase);
  BlankCheck1 = BindMenuItem(MnuAction, "BlankCheck1", ActBlankChk);
  Verify1 = BindMenuItem(MnuAction, "Verify1", ActVerify);

  MnuHelp = bar->addMenu(QStringLiteral("&Help"));
  MnuHelp->setObjectName(QStringLiteral("MnuHelp"));
  Info1 = MnuHelp->addAction(QStringLiteral("&Info..."));
  Info1->setObjectName(QStringLiteral("Info1"));

  PopFill = new QMenu(this);
  PopFill->setObjectName(QStringLiteral("PopFill"));
  FillFF = PopFill->addAction(QStringLiteral("FillFF"));
  FillFF->setObjectName(QStringLiteral("FillFF"));
  FillFF->setProperty("Tag", 1);
  Fill00 = PopFill->addAction(QStringLiteral("Fill00"));
  Fill00->setObjectName(QStringLiteral("Fill00"));
  Fill00->setProperty("Tag", 0);

  PopFiles = new QMenu(this);
  PopFiles->setObjectName(QStringLiteral("PopFiles"));
  // Separators are kept where the filler puts them.
  PopFiles->setSeparatorsCollapsible(false);
}

void TMain::BuildToolBars(QWidget* client) {
  RzToolbar1 = MakeToolBar(client, "RzToolbar1", 0, 457);
  BtnExit = ActionButton(new QToolButton(RzToolbar1), "BtnExit", 4, ActExit);

  BtnUtilities = new QToolButton(RzToolbar1);
  PlaceButton(BtnUtilities, "BtnUtilities", 29);
  BtnUtilities->setIcon(MakeGlyph(Glyph::Utilities));
  BtnUtilities->setToolTip(QStringLiteral("Configuration"));

  ButConnect = new QToolButton(RzToolbar1);
  PlaceButton(ButConnect, "ButConnect", 74);
  ButConnect->setCheckable(true);
  ButConnect->setIcon(MakeGlyph(Glyph::Connect));
  ButConnect->setToolTip(QStringLiteral("Connect to Quorvalis (F11)"));

  Led1 = new Led(RzToolbar1);
  Led1->setObjectName(QStringLiteral("Led1"));
  Led1->setGeometry(105, 9, 14, 14);

  auto dropButton = [this](const char* name, int left, QAction* action, bool shown) {
    auto* button = new DropDownButton(RzToolbar1);
    ActionButton(button, name, left, action, shown);
    button->resize(40, kButtonSize);
    button->SetDropMenu(PopFiles);
    return button;
  };
  // The buttons of slots 2 and 3 are hidden until a card type shows their
  // actions; the actions themselves start visible.
  BtnOpen1 = dropButton("BtnOpen1", 127, ActOpen1, true);
  BtnSave1 = ActionButton(new QToolButton(RzToolbar1), "BtnSave1", 167, ActSave1);
  BtnOpen2 = dropButton("BtnOpen2", 200, ActOpen2, false);
  BtnSave2 = ActionButton(new QToolButton(RzToolbar1), "BtnSave2", 240, ActSave2, false);
  BtnOpen3 = dropButton("BtnOpen3", 273, ActOpen3, false);
  BtnSave3 = ActionButton(new QToolButton(RzToolbar1), "BtnSave3", 313, ActSave3, false);

  RzToolbar2 = MakeToolBar(client, "RzToolbar2", 456, 178);
  ButRead = ActionButton(new QToolButton(RzToolbar2), "ButRead", 4, ActRead);
  ButErase = ActionButton(new QToolButton(RzToolbar2), "ButErase", 37, ActErase);
  ButBlank = ActionButton(new QToolButton(RzToolbar2), "ButBlank", 70, ActBlankChk);
  ButVerify = ActionButton(new QToolButton(RzToolbar2), "ButVerify", 103, ActVerify);
  ButProg = ActionButton(new QToolButton(RzToolbar2), "ButProg", 136, ActProg);
}

void TMain::BuildPages() {
  PageCtl = new QTabWidget(Panel1);
  PageCtl->setObjectName(QStringLiteral("PageCtl"));
  PageCtl->setGeometry(1, 1, 480, 385);
  PageCtl->setUsesScrollButtons(false);
  PageCtl->tabBar()->setAttribute(Qt::WA_Hover);

  Pg1 = new QWidget;
  Pg1->setObjectName(QStringLiteral("Pg1"));
  LabProgMem = MakeSlotLabel(Pg1, "LabProgMem", QStringLiteral("1"), 0);
  ProgLabel = MakeTitle(Pg1, "ProgLabel", QStringLiteral("Program Memory"), 0);
  LabFnProgMem = MakeFileLabel(Pg1, "LabFnProgMem", 0);
  pGrid = MakeGrid(Pg1, "pGrid", 1, BgrColor(0x00DFFFFF), false, QRect(0, 16, 470, 214), PopFill);
  LabDataMem = MakeSlotLabel(Pg1, "LabDataMem", QStringLiteral("1"), 232);
  DataLabel = MakeTitle(Pg1, "DataLabel", QStringLiteral("Data Memory"), 232);
  LabFnDataMem = MakeFileLabel(Pg1, "LabFnDataMem", 232);
  dGrid = MakeGrid(Pg1, "dGrid", 2, BgrColor(0x00EAFFEA), true, QRect(0, 248, 470, 105), PopFill);

  Pg2 = new QWidget;
  Pg2->setObjectName(QStringLiteral("Pg2"));
  LabEepMem = MakeSlotLabel(Pg2, "LabEepMem", QStringLiteral("2"), 0);
  Label1 = MakeTitle(Pg2, "Label1", QStringLiteral("EEPROM Memory"), 0);
  LabFnEepMem = MakeFileLabel(Pg2, "LabFnEepMem", 0);
  eGrid = MakeGrid(Pg2, "eGrid", 3, BgrColor(0x00E1EFFF), true, QRect(0, 16, 470, 340), PopFill);

  PageDebug = MakeDebugPage(Memo1);

  PageCtl->addTab(Pg1, QStringLiteral("Pg1"));
  PageCtl->addTab(Pg2, QStringLiteral("Pg2"));
  const int debug = PageCtl->addTab(PageDebug, QStringLiteral("DEBUG"));
  // The debug page is for the program itself: its tab is never shown and it
  // cannot be reached by keyboard either.
  PageCtl->setTabVisible(debug, false);
  PageCtl->setTabEnabled(debug, false);
  PageCtl->setCurrentWidget(Pg1);
}

void TMain::BuildConfigTabs() {
  CfgCtrl = new QTabWidget(Panel1);
  CfgCtrl->setObjectName(QStringLiteral("CfgCtrl"));
  CfgCtrl->setGeometry(481, 1, 151, 270);

  const QStringList osc{QStringLiteral("LP"), QStringLiteral("XT"), QStringLiteral("HS"),
                        QStringLiteral("RC")};

  CfgPic = new QWidget;
  CfgPic->setObjectName(QStringLiteral("CfgPic"));
  {
    QGroupBox* group = MakeGroup(CfgPic, QString(), QRect(8, 0, 129, 182));
    MakeLabel(group, nullptr, QStringLiteral("Oscillator"), QRect(10, 10, 100, 13), false);
    cbPOsc = MakeList(group, "cbPOsc", osc, QRect(10, 24, 109, 22));
    cbPWdt = MakeCheck(group, "cbPWdt", QStringLiteral("WDT"), QRect(10, 56, 110, 18), false);
    cbPpwrte = MakeCheck(group, "cbPpwrte", QStringLiteral("PWRTE"), QRect(10, 78, 110, 18), false);
    cbPcp = MakeCheck(group, "cbPcp", QStringLiteral("CP"), QRect(10, 100, 110, 18), false);
    MakeIdGroup(CfgPic, {&eCfg0, &eCfg1, &eCfg2, &eCfg3}, {"eCfg0", "eCfg1", "eCfg2", "eCfg3"});
  }

  CfgAvr = new QWidget;
  CfgAvr->setObjectName(QStringLiteral("CfgAvr"));
  {
    QGroupBox* group = MakeGroup(CfgAvr, QString(), QRect(8, 0, 129, 241));
    cbLockBit1 =
        MakeCheck(group, "cbLockBit1", QStringLiteral("Lockbit 1"), QRect(10, 24, 112, 18), true);
    cbLockBit2 =
        MakeCheck(group, "cbLockBit2", QStringLiteral("Lockbit 2"), QRect(10, 48, 112, 18), true);
    cbAvrFuse =
        MakeCheck(group, "cbAvrFuse", QStringLiteral("FSTRT"), QRect(10, 72, 112, 18), true);
  }

  CfgDs9 = new QWidget;
  CfgDs9->setObjectName(QStringLiteral("CfgDs9"));
  {
    QGroupBox* group = MakeGroup(CfgDs9, QString(), QRect(8, 0, 129, 182));
    MakeLabel(group, nullptr, QStringLiteral("Oscillator"), QRect(10, 9, 100, 13), false);
    cbFosc = MakeList(group, "cbFosc", osc, QRect(10, 22, 109, 22));
    MakeLabel(group, nullptr, QStringLiteral("Code protection"), QRect(10, 45, 110, 13), false);
    cbCp = MakeList(group, "cbCp",
                    {QStringLiteral("0000-1FFF"), QStringLiteral("1000-1FFF"),
                     QStringLiteral("1F00-1FFF"), QStringLiteral("OFF")},
                    QRect(10, 58, 109, 22));
    const std::array<std::pair<QCheckBox**, const char*>, 6> boxes{{{&cbWdte, "WDTE"},
                                                                    {&cbPwrte, "PWRTE"},
                                                                    {&cbBoden, "BODEN"},
                                                                    {&cbLvp, "LVP"},
                                                                    {&cbCpd, "CPD"},
                                                                    {&cbWrt, "WRT"}}};
    const std::array<const char*, 6> names{"cbWdte", "cbPwrte", "cbBoden",
                                           "cbLvp",  "cbCpd",   "cbWrt"};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      *boxes[i].first = MakeCheck(group, names[i], QString::fromLatin1(boxes[i].second),
                                  QRect(10, 82 + static_cast<int>(i) * 16, 110, 16), false);
    }
    MakeIdGroup(CfgDs9, {&dId0, &dId1, &dId2, &dId3}, {"dId0", "dId1", "dId2", "dId3"});
  }

  CfgCtrl->addTab(CfgPic, QStringLiteral("16F84 Config"));
  CfgCtrl->addTab(CfgAvr, QStringLiteral("AVR Config"));
  CfgCtrl->addTab(CfgDs9, QStringLiteral("16F87x Config"));
  CfgCtrl->setCurrentWidget(CfgPic);
}

void TMain::BuildEnablePanel() {
  CfgPanel = new QFrame(Panel1);
  CfgPanel->setObjectName(QStringLiteral("CfgPanel"));
  CfgPanel->setGeometry(481, 271, 151, 115);
  CfgPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  CfgPanel->setLineWidth(2);

  GroupBox1 = new GroupBox(QStringLiteral("Enable"), CfgPanel);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 8, 137, 97);
  GroupBox1->setToolTip(QStringLiteral("Enable memory for Read, Write, Verify"));
  cbProgMem = MakeCheck(GroupBox1, "cbProgMem", QStringLiteral("Program Memory"),
                        QRect(16, 16, 118, 16), true);
  cbDataMem = MakeCheck(GroupBox1, "cbDataMem", QStringLiteral("Data Memory"),
                        QRect(16, 32, 118, 16), true);
  cbConfig = MakeCheck(GroupBox1, "cbConfig", QStringLiteral("Configuration"),
                       QRect(16, 48, 118, 16), true);
  cbEepMem = MakeCheck(GroupBox1, "cbEepMem", QStringLiteral("EEPROM Memory"),
                       QRect(16, 72, 118, 16), true);
}

void TMain::BuildStatusBar(QWidget* client) {
  RzStatusBar1 = new QFrame(client);
  RzStatusBar1->setObjectName(QStringLiteral("RzStatusBar1"));
  RzStatusBar1->setGeometry(0, 419, 633, 19);
  auto pane = [this](const char* name, int left, int width, const QColor& color) {
    auto* label = new StatusPane(RzStatusBar1);
    label->setObjectName(QString::fromLatin1(name));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setGeometry(left, 0, width, 19);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
  };
  QvPane = pane("QvPane", 0, 321, BgrColor(0x00000080));
  DevPane = pane("DevPane", 320, 257, BgrColor(0x00800080));
  ComPane = pane("ComPane", 576, 57, BgrColor(0x00800000));
}

void TMain::ClearDeviceItems() {
  for (QAction* item : MnuDevices->actions()) {
    MnuDevices->removeAction(item);
    deviceGroup_->removeAction(item);
    // The item may be the one whose click is being handled.
    item->deleteLater();
  }
}

QAction* TMain::AddDeviceItem(const QString& name, const QString& caption, int tag, bool checked,
                              bool enabled) {
  auto* item = new QAction(MnuDevices);
  item->setObjectName(name);
  item->setProperty("Tag", tag);
  item->setEnabled(enabled);
  if (caption == QLatin1String("-")) {
    item->setSeparator(true);
  } else {
    item->setText(caption);
    item->setCheckable(true);
    item->setChecked(checked);
    deviceGroup_->addAction(item);
    connect(item, &QAction::triggered, this, [this, tag] { emit DeviceChosen(tag); });
  }
  MnuDevices->addAction(item);
  return item;
}

QList<QAction*> TMain::DeviceItems() const { return MnuDevices->actions(); }

void TMain::CheckDeviceItem(int code) {
  for (QAction* item : MnuDevices->actions()) {
    if (item->isCheckable() && Tag(item) == code) item->setChecked(true);
  }
}

std::array<std::pair<Box, QCheckBox*>, 7> TMain::NamedBoxes() const {
  return {{{Box::cbProgMem, cbProgMem},
           {Box::cbDataMem, cbDataMem},
           {Box::cbConfig, cbConfig},
           {Box::cbEepMem, cbEepMem},
           {Box::cbLockBit1, cbLockBit1},
           {Box::cbLockBit2, cbLockBit2},
           {Box::cbAvrFuse, cbAvrFuse}}};
}

void TMain::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!centred_) {
    centred_ = true;
    if (QScreen* screen = this->screen()) {
      const QRect desk = screen->availableGeometry();
      move(desk.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    }
    if (QWindow* window = windowHandle()) {
      window->installEventFilter(this);
    }
  }
  emit Shown();
}

void TMain::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  if (event->isAccepted()) {
    emit Closed();
  }
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
  // Key preview: the window sees every key before the focused control does.
  if (watched == windowHandle() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    emit KeyDown(key->key(), key->modifiers());
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace kestrel
