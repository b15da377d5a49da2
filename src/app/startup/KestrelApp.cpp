#include "startup/KestrelApp.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "config/ConfigCommand.h"
#include "config/QtBoxes.h"
#include "config/TConfig.h"
#include "devices/TDevices.h"
#include "imagefiles/TFileIo.h"
#include "link/TCom.h"
#include "mainwindow/DropDownButton.h"
#include "mainwindow/HexGrid.h"
#include "mainwindow/IdEdit.h"
#include "mainwindow/MainCommandWindow.h"
#include "mainwindow/MainDebugMemo.h"
#include "mainwindow/MainDeviceWindow.h"
#include "mainwindow/MainLinkWindow.h"
#include "mainwindow/TAbout.h"
#include "mainwindow/TMain.h"
#include "operations/OperationsCore.h"
#include "progress/ActionsOperationWindow.h"
#include "progress/ActionsView.h"
#include "progress/ActionsWindow.h"
#include "qtlink/QtSerialPort.h"
#include "qtplatform/CentreOn.h"
#include "qtplatform/QtClock.h"
#include "qtplatform/QtDialogs.h"
#include "qtplatform/QtEventPump.h"
#include "qtplatform/QtFileDialogs.h"
#include "qtplatform/QtSoundList.h"
#include "qtplatform/QtTimer.h"
#include "startup/DeferredStop.h"
#include "workbench/IniFile.h"
#include "workbench/MainCommands.h"
#include "workbench/Settings.h"

namespace kestrel {

KestrelApp::KestrelApp(StartupOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
  // Platform pieces.
  pump_ = std::make_unique<QtEventPump>();
  if (options_.port == nullptr) ownPort_ = std::make_unique<QtSerialPort>();
  port_ = options_.port != nullptr ? options_.port : ownPort_.get();
  if (options_.clock == nullptr) ownClock_ = std::make_unique<QtClock>();
  clock_ = options_.clock != nullptr ? options_.clock : ownClock_.get();
  ini_ = std::make_unique<IniFile>();

  // The windows.
  main_ = std::make_unique<TMain>();
  config_ = new TConfig(main_.get());
  actionsWin_ = new ActionsWindow(main_.get());
  about_ = new TAbout(main_.get());

  // Their adapters: what the core sees of them.
  boxes_ = std::make_unique<QtBoxes>();
  for (auto [box, widget] : main_->NamedBoxes()) {
    boxes_->Bind(box, widget);
  }
  boxes_->Bind(*config_);
  if (options_.dialogs == nullptr) ownDialogs_ = std::make_unique<QtDialogs>(main_.get());
  dialogs_ = options_.dialogs != nullptr ? options_.dialogs : ownDialogs_.get();
  window_ = std::make_unique<MainDeviceWindow>(*main_, *boxes_);
  actionsView_ = std::make_unique<ActionsView>(*actionsWin_);
  sounds_ = std::make_unique<QtSoundList>();
  memo_ = std::make_unique<MainDebugMemo>(*main_->Memo1);
  linkView_ = std::make_unique<MainLinkWindow>(*main_, *config_);
  commandWindow_ = std::make_unique<MainCommandWindow>(*main_);
  if (options_.fileDialogs == nullptr)
    ownFileDialogs_ = std::make_unique<QtFileDialogs>(main_.get());
  fileDialogs_ = options_.fileDialogs != nullptr ? options_.fileDialogs : ownFileDialogs_.get();
  keepAlive_ = std::make_unique<QtTimer>();

  // The core, each given the interfaces it reports to.
  settings_ = std::make_unique<SettingsFile>(*ini_, main_->State, *boxes_, *window_);
  devices_ = std::make_unique<TDevices>(*window_, *boxes_, main_->State);
  devices_->SetDeviceSettings(settings_.get());
  fileIo_ = std::make_unique<TFileIo>(*devices_, *window_, main_->State, *dialogs_, *pump_);
  core_ = std::make_unique<OperationsCore>(
      [this](TCom& com) {
        return ActionsDeps{*actionsView_, *actionsWin_->Timer1,
                           com,           *devices_,
                           *boxes_,       *linkView_,
                           *dialogs_,     *fileIo_,
                           *pump_,        *clock_,
                           *sounds_,      *memo_};
      },
      OperationsCore::LinkParts{*port_, *keepAlive_, *clock_, *pump_, *linkView_, *fileIo_});
  actions_ = &core_->actions;
  com_ = &core_->com;
  keepAlive_->SetCallback([this] { com_->KeepAlive(); });
  operations_ = std::make_unique<ActionsOperationWindow>(*actions_);
  // Carried out from the event loop, once the running operation has returned.
  stopTimer_ = new QTimer(this);
  stopTimer_->setSingleShot(true);
  stopTimer_->setInterval(0);
  connect(stopTimer_, &QTimer::timeout, this, [this] {
    main_->close();
    QCoreApplication::quit();
  });
  stop_ = std::make_unique<DeferredStop>(
      [this] {
        actions_->ButCancelClick();
        // An open box would hold the stop until someone answers it: it is
        // closed as Escape closes it, which a warning takes for Abort.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          box->reject();
        }
      },
      [this] { stopTimer_->start(); });
  stopAwareOperations_ = std::make_unique<StopAwareOperationWindow>(*operations_, *stop_);
  commands_ = std::make_unique<MainCommands>(*devices_, *fileIo_, main_->State, *window_,
                                             *commandWindow_, *fileDialogs_, *stopAwareOperations_);
  comLink_ = std::make_unique<ComStartupLink>(*com_);
  link_ = options_.link != nullptr ? options_.link : comLink_.get();
  stopAwareLink_ = std::make_unique<StopAwareLink>(*link_, *stop_);

  handlers_ = std::make_unique<StartupHandlers>(
      options_, StartupHandlers::Parts{*main_, *about_, *config_, *ini_, *settings_, *devices_,
                                       *boxes_, *stopAwareLink_, *fileIo_});
  Wire();
}

KestrelApp::~KestrelApp() {
  // Release the port while the windows it reports to still exist, and keep its
  // close notice from reaching the link once the link is gone.
  if (port_->Connected()) com_->Disconnect();
  port_->SetOnAfterOpen({});
  port_->SetOnAfterClose({});
  keepAlive_->SetEnabled(false);
  keepAlive_->SetCallback({});
  actionsWin_->Timer1->SetEnabled(false);
  actionsWin_->Timer1->SetCallback({});
}

void KestrelApp::Wire() {
  TMain* m = main_.get();
  StartupHandlers* h = handlers_.get();
  connect(m, &TMain::Shown, this, [h] { h->FormShow(); });
  connect(m->Timer1, &QTimer::timeout, this, [h] { h->Startup(); });
  connect(m, &TMain::Closed, this, [h] { h->FormClose(); });
  ConnectActions(*actionsWin_, *actions_);
  // While a file command runs (a load lets window messages run) the card
  // type, the settings and the window stay as they are.
  const MainCommands* c = commands_.get();
  connect(m, &TMain::DeviceChosen, this, [h, c, m](int code) {
    if (c->Busy()) {
      m->CheckDeviceItem(m->State.Device);
      return;
    }
    h->ChgDev(code);
  });

  // F11 toggles the connection whatever the modifiers; the key goes on.
  connect(m, &TMain::KeyDown, this, [h](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F11) h->ToggleConnection();
  });
  connect(m->ButConnect, &QToolButton::clicked, this, [h](bool down) { h->ButConnectClick(down); });

  // A change of the box, by the user or by the settings, couples the others.
  connect(m->cbEepMem, &QCheckBox::toggled, this, [this] { window_->EepMemClick(); });

  WireCommands();

  connect(m->ActExit, &QAction::triggered, m, [c, m] {
    if (!c->Busy()) m->close();
  });
  connect(m->ActConfig, &QAction::triggered, this, [this, c] {
    if (!c->Busy()) ActConfigExecute(*config_, *main_, *main_->ComPane, main_->State.PortIndex);
  });
  connect(m->BtnUtilities, &QToolButton::clicked, m->ActConfig, &QAction::trigger);
  connect(m->Info1, &QAction::triggered, this, [this] {
    CentreOn(*about_, *main_);
    about_->exec();
  });
}

void KestrelApp::WireCommands() {
  TMain* m = main_.get();
  MainCommands* c = commands_.get();
  for (QAction* a : {m->ActRead, m->ActErase, m->ActBlankChk, m->ActVerify, m->ActProg}) {
    connect(a, &QAction::triggered, this, [c, a] { c->ActExecute(TMain::Tag(a)); });
  }
  for (QAction* a : {m->ActOpen1, m->ActOpen2, m->ActOpen3}) {
    connect(a, &QAction::triggered, this, [c, a] { c->ActOpenClick(TMain::Tag(a)); });
  }
  for (QAction* a : {m->ActSave1, m->ActSave2, m->ActSave3}) {
    connect(a, &QAction::triggered, this, [c, a] { c->ActSaveExecute(TMain::Tag(a)); });
  }
  // Connect runs Fast Open through this action too.
  connect(m->FastOpen, &QAction::triggered, this, [c] { c->FastOpenExecute(); });
  const std::array<DropDownButton*, 3> opens{m->BtnOpen1, m->BtnOpen2, m->BtnOpen3};
  for (int slot = 1; slot <= 3; ++slot) {
    connect(opens.at(static_cast<std::size_t>(slot - 1)), &DropDownButton::DropDown, this,
            [c, slot] { c->BuildRecentMenu(slot); });
  }
  connect(m, &TMain::RecentChosen, this,
          [c](const QString& caption) { c->PopFilesClick(caption.toStdString()); });

  for (HexGrid* g : {m->pGrid, m->dGrid, m->eGrid}) {
    connect(g, &HexGrid::ContextPopup, this, [c, g] { c->GridContextPopup(TMain::Tag(g)); });
  }
  for (QAction* a : {m->FillFF, m->Fill00}) {
    connect(a, &QAction::triggered, this, [c, a] { c->PopFillClick(TMain::Tag(a)); });
  }
  for (IdEdit* e : {m->eCfg0, m->eCfg1, m->eCfg2, m->eCfg3, m->dId0, m->dId1, m->dId2, m->dId3}) {
    e->KeyFilter = [c](char32_t& key) { key = c->eCfgKeyPress(key); };
    connect(e, &IdEdit::Exited, this,
            [c, e] { c->eCfgExit(TMain::Tag(e), e->text().toStdString()); });
  }
}

void KestrelApp::ShowError(const std::string& msg) { fileIo_->ShowError(msg); }

void KestrelApp::Stop() { stop_->Request(); }

void KestrelApp::RaiseMain() {
  main_->show();
  main_->setWindowState((main_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  main_->raise();
  main_->activateWindow();
}

}  // namespace kestrel
