#include "startup/KestrelApp.h"

#include <QAction>
#include <QCheckBox>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "config/ConfigCommand.h"
#include "config/QtBoxes.h"
#include "config/TConfig.h"
#include "devices/TDevices.h"
#include "imagefiles/TFileIo.h"
#include "link/TCom.h"
#include "mainwindow/Led.h"
#include "mainwindow/MainDebugMemo.h"
#include "mainwindow/MainDeviceWindow.h"
#include "mainwindow/TAbout.h"
#include "mainwindow/TMain.h"
#include "operations/TActions.h"
#include "progress/ActionsView.h"
#include "progress/ActionsWindow.h"
#include "qtlink/QtLinkView.h"
#include "qtlink/QtSerialPort.h"
#include "qtplatform/CentreOn.h"
#include "qtplatform/QtClock.h"
#include "qtplatform/QtDialogs.h"
#include "qtplatform/QtEventPump.h"
#include "qtplatform/QtSoundList.h"
#include "qtplatform/QtTimer.h"
#include "resources/Resources.h"
#include "workbench/IniFile.h"
#include "workbench/Settings.h"

namespace kestrel {

// The operation window's core is the link's progress window, and it sends its
// commands through the link: built side by side, each given the other.
struct KestrelApp::LinkCore {
  LinkCore(const std::function<ActionsDeps(TCom&)>& actionsDeps, ISerialPort& port,
           ITimer& keepAlive, IClock& clock, IEventPump& pump, ILinkView& view,
           IErrorReporter& errors)
      : actions(actionsDeps(com)),
        com(port, keepAlive, clock, pump, view, actions, errors, resources::Find("QV2000LOAD")) {}
  TActions actions;
  TCom com;
};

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
  LinkWidgets widgets;
  widgets.lampActive = [this] { return main_->Led1->Lit(); };
  widgets.setLampActive = [this](bool on) { main_->Led1->SetLit(on); };
  widgets.ButConnect = main_->ButConnect;
  widgets.deviceActions = {main_->ActRead, main_->ActProg, main_->ActErase, main_->ActVerify,
                           main_->ActBlankChk};
  widgets.cbComPort = config_->cbComPort;
  widgets.cbLoadAtCon = config_->cbLoadAtCon;
  widgets.QvPane = main_->QvPane;
  // Fast Open runs through its action, whose handler the open commands own.
  widgets.fastOpen = [this] { main_->FastOpen->trigger(); };
  linkView_ = std::make_unique<QtLinkView>(std::move(widgets));
  keepAlive_ = std::make_unique<QtTimer>();

  // The core, each given the interfaces it reports to.
  settings_ = std::make_unique<SettingsFile>(*ini_, main_->State, *boxes_, *window_);
  devices_ = std::make_unique<TDevices>(*window_, *boxes_, main_->State);
  devices_->SetDeviceSettings(settings_.get());
  fileIo_ = std::make_unique<TFileIo>(*devices_, *window_, main_->State, *dialogs_, *pump_);
  linkCore_ = std::make_unique<LinkCore>(
      [this](TCom& com) {
        return ActionsDeps{*actionsView_, *actionsWin_->Timer1,
                           com,           *devices_,
                           *boxes_,       *linkView_,
                           *dialogs_,     *fileIo_,
                           *pump_,        *clock_,
                           *sounds_,      *memo_};
      },
      *port_, *keepAlive_, *clock_, *pump_, *linkView_, *fileIo_);
  actions_ = &linkCore_->actions;
  com_ = &linkCore_->com;
  keepAlive_->SetCallback([this] { com_->KeepAlive(); });
  comLink_ = std::make_unique<ComStartupLink>(*com_);
  link_ = options_.link != nullptr ? options_.link : comLink_.get();

  handlers_ = std::make_unique<StartupHandlers>(
      options_, StartupHandlers::Parts{*main_, *about_, *config_, *ini_, *settings_, *devices_,
                                       *boxes_, *link_, *fileIo_});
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
  connect(m, &TMain::DeviceChosen, this, [h](int code) { h->ChgDev(code); });

  // F11 toggles the connection whatever the modifiers; the key goes on.
  connect(m, &TMain::KeyDown, this, [h](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F11 && !h->Connecting()) h->ToggleConnection();
  });
  // A toggle: the click has already changed the pressed state.
  connect(m->ButConnect, &QToolButton::clicked, this, [this, h](bool down) {
    if (h->Connecting()) {
      main_->ButConnect->setChecked(!down);
    } else if (down) {
      h->Connect();
    } else if (link_->Connected()) {
      link_->Disconnect();
    }
  });

  // A change of the box, by the user or by the settings, couples the others.
  connect(m->cbEepMem, &QCheckBox::toggled, this, [this] { window_->EepMemClick(); });

  connect(m->ActExit, &QAction::triggered, m, &QWidget::close);
  connect(m->ActConfig, &QAction::triggered, this,
          [this] { ActConfigExecute(*config_, *main_, *main_->ComPane, main_->State.PortIndex); });
  connect(m->BtnUtilities, &QToolButton::clicked, m->ActConfig, &QAction::trigger);
  connect(m->Info1, &QAction::triggered, this, [this] {
    CentreOn(*about_, *main_);
    about_->exec();
  });
}

void KestrelApp::ShowError(const std::string& msg) { fileIo_->ShowError(msg); }

void KestrelApp::RaiseMain() {
  main_->show();
  main_->setWindowState((main_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  main_->raise();
  main_->activateWindow();
}

}  // namespace kestrel
