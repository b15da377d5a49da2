#include "startup/KestrelApp.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <optional>

#include "Version.h"
#include "config/ConfigCommand.h"
#include "config/QtBoxes.h"
#include "config/TConfig.h"
#include "devices/TDevices.h"
#include "imagefiles/TFileIo.h"
#include "link/TCom.h"
#include "mainwindow/TAbout.h"
#include "mainwindow/TLed.h"
#include "mainwindow/TMain.h"
#include "mainwindow/TMainDeviceWindow.h"
#include "progress/ActionsWindow.h"
#include "qtlink/QtLinkView.h"
#include "qtlink/QtPortList.h"
#include "qtlink/QtSerialPort.h"
#include "qtplatform/CentreOn.h"
#include "qtplatform/QtClock.h"
#include "qtplatform/QtDialogs.h"
#include "qtplatform/QtEventPump.h"
#include "qtplatform/QtTimer.h"
#include "resources/Resources.h"
#include "workbench/EnableBoxes.h"
#include "workbench/IniFile.h"
#include "workbench/Settings.h"

namespace kestrel {

namespace {

std::filesystem::path ToPath(const QString& s) { return {s.toStdU16String()}; }

}  // namespace

// The link as start-up, the connect commands and shut-down use it.
class KestrelApp::ComLink : public IStartupLink {
 public:
  explicit ComLink(TCom& com) : com_(com) {}
  void Connect() override { com_.Connect(); }
  void Disconnect() override { com_.Disconnect(); }
  bool Connected() const override { return com_.CPort.Connected(); }

 private:
  TCom& com_;
};

// The windows the link reports to. The link is created before them, so it
// reaches them through here; they are all in place before anything runs.
class KestrelApp::LinkWindows : public ILinkView, public IProgressWindow, public IErrorReporter {
 public:
  ILinkView* view = nullptr;
  IProgressWindow* progress = nullptr;
  IErrorReporter* errors = nullptr;

  bool LampActive() const override { return view != nullptr && view->LampActive(); }
  void SetLampActive(bool on) override {
    if (view) view->SetLampActive(on);
  }
  void SetConnectDown(bool down) override {
    if (view) view->SetConnectDown(down);
  }
  void SetDeviceActionsEnabled(bool on) override {
    if (view) view->SetDeviceActionsEnabled(on);
  }
  void SetPortListEnabled(bool on) override {
    if (view) view->SetPortListEnabled(on);
  }
  std::string SelectedPortName() const override {
    return view != nullptr ? view->SelectedPortName() : std::string();
  }
  void SetQvPane(const std::string& text) override {
    if (view) view->SetQvPane(text);
  }
  bool LoadAtConnect() const override { return view != nullptr && view->LoadAtConnect(); }
  void FastOpen() override {
    if (view) view->FastOpen();
  }

  void SetCaption(const std::string& caption) override {
    if (progress) progress->SetCaption(caption);
  }
  void SetActionKind(TActionKind kind) override {
    if (progress) progress->SetActionKind(kind);
  }
  void Show() override {
    if (progress) progress->Show();
  }
  void Hide() override {
    if (progress) progress->Hide();
  }
  bool Visible() const override { return progress != nullptr && progress->Visible(); }
  void SetTotalParts(int total) override {
    if (progress) progress->SetTotalParts(total);
  }
  void SetPartsComplete(int done) override {
    if (progress) progress->SetPartsComplete(done);
  }

  void ShowError(const std::string& msg) override {
    if (errors) errors->ShowError(msg);
  }
};

// What the settings code and the device set-up need of the main window.
class KestrelApp::DeviceSettings : public IDeviceSettings, public ISettingsWindow {
 public:
  explicit DeviceSettings(KestrelApp& app) : app_(app) {}

  void SaveLoadDevice(bool save) override { app_.SaveLoadDevice(save); }
  std::string DevPaneCaption() const override { return app_.window_->DevPaneCaption(); }
  bool ActOpenVisible(int slot) const override {
    if (slot == 2) return app_.window_->ActionVisible(ActionId::ActOpen2);
    if (slot == 3) return app_.window_->ActionVisible(ActionId::ActOpen3);
    return true;
  }
  void EepMemClick() override { kestrel::EepMemClick(app_.devices_->Device(), *app_.boxes_); }

 private:
  KestrelApp& app_;
};

KestrelApp::KestrelApp(StartupOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)) {
  // The application title. It is kept here rather than as Qt's display name,
  // which some window systems append to every window's caption.
  title_ = QStringLiteral("KESTREL");

  // Platform pieces the windows and data modules are built on.
  pump_ = std::make_unique<QtEventPump>();
  if (options_.port == nullptr) ownPort_ = std::make_unique<QtSerialPort>();
  port_ = options_.port != nullptr ? options_.port : ownPort_.get();
  if (options_.clock == nullptr) ownClock_ = std::make_unique<QtClock>();
  clock_ = options_.clock != nullptr ? options_.clock : ownClock_.get();
  ini_ = std::make_unique<IniFile>();
  boxes_ = std::make_unique<QtBoxes>();
  linkWindows_ = std::make_unique<LinkWindows>();
  keepAlive_ = std::make_unique<QtTimer>();

  // The seven, in this order.
  main_ = std::make_unique<TMain>();
  for (auto [box, widget] : main_->NamedBoxes()) {
    boxes_->Bind(box, widget);
  }
  if (options_.dialogs == nullptr) ownDialogs_ = std::make_unique<QtDialogs>(main_.get());
  dialogs_ = options_.dialogs != nullptr ? options_.dialogs : ownDialogs_.get();
  window_ = std::make_unique<TMainDeviceWindow>(*main_);

  devices_ = std::make_unique<TDevices>(*window_, *boxes_, main_->State);

  com_ = std::make_unique<TCom>(*port_, *keepAlive_, *clock_, *pump_, *linkWindows_, *linkWindows_,
                                *linkWindows_, resources::Find("QV2000LOAD"));
  keepAlive_->SetCallback([this] { com_->KeepAlive(); });

  fileIo_ = std::make_unique<TFileIo>(*devices_, *window_, main_->State, *dialogs_, *pump_);

  config_ = new TConfig(main_.get());
  boxes_->Bind(*config_);

  actions_ = new ActionsWindow(main_.get());
  about_ = new TAbout(main_.get());

  // The links between them.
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
  linkWindows_->view = linkView_.get();
  linkWindows_->progress = actions_;
  linkWindows_->errors = fileIo_.get();

  comLink_ = std::make_unique<ComLink>(*com_);
  link_ = options_.link != nullptr ? options_.link : comLink_.get();

  deviceSettings_ = std::make_unique<DeviceSettings>(*this);
  devices_->SetDeviceSettings(deviceSettings_.get());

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
}

void KestrelApp::Wire() {
  TMain* m = main_.get();
  connect(m, &TMain::Shown, this, &KestrelApp::FormShow);
  connect(m->Timer1, &QTimer::timeout, this, &KestrelApp::Startup);
  connect(m, &TMain::Closed, this, &KestrelApp::FormClose);
  connect(m, &TMain::DeviceChosen, this, &KestrelApp::ChgDev);

  // F11 toggles the connection whatever the modifiers; the key goes on.
  connect(m, &TMain::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F11 && !connecting_) ToggleConnection();
  });
  // A toggle: the click has already changed the pressed state.
  connect(m->ButConnect, &QToolButton::clicked, this, [this](bool down) {
    if (connecting_) {
      main_->ButConnect->setChecked(!down);
    } else if (down) {
      Connect();
    } else if (link_->Connected()) {
      link_->Disconnect();
    }
  });

  // A change of the box, by the user or by the settings, couples the others.
  connect(m->cbEepMem, &QCheckBox::toggled, this,
          [this] { EepMemClick(devices_->Device(), *boxes_); });

  connect(m->ActExit, &QAction::triggered, m, &QWidget::close);
  connect(m->ActConfig, &QAction::triggered, this,
          [this] { ActConfigExecute(*config_, *main_, *main_->ComPane, main_->State.PortIndex); });
  connect(m->BtnUtilities, &QToolButton::clicked, m->ActConfig, &QAction::trigger);
  connect(m->Info1, &QAction::triggered, this, [this] {
    CentreOn(*about_, *main_);
    about_->exec();
  });
}

void KestrelApp::ToggleConnection() {
  if (link_->Connected()) {
    link_->Disconnect();
  } else {
    Connect();
  }
}

void KestrelApp::Connect() {
  // The attempt lets window messages run while it waits for the programmer;
  // a second F11 or click then must not start or end a connection inside it.
  if (connecting_) return;
  const QScopedValueRollback<bool> busy(connecting_, true);
  link_->Connect();
}

void KestrelApp::SaveLoadConfig(bool save) {
  ::kestrel::SaveLoadConfig(*ini_, main_->State, *boxes_, save);
}

void KestrelApp::SaveLoadDevice(bool save) {
  ::kestrel::SaveLoadDevice(*ini_, main_->State, *boxes_, *deviceSettings_, save);
}

void KestrelApp::FormShow() {
  // Showing the window again (after it was minimised, say) is no new start.
  if (shown_) return;
  shown_ = true;

  TMainState& state = main_->State;
  state.ExePath = options_.exePath.toStdString();
  main_->Memo1->appendPlainText(QString::fromLatin1(version::FileVersion));

  title_ = QString::fromLatin1(version::ProductName) + ' ' +
           QString::fromLatin1(version::ProductVersion);
  about_->VersLabel->setText(title_);
  main_->setWindowTitle(title_);

  ini_->SetFileName(ToPath(options_.settingsDir) / "kestrel.ini");
  state.CrdFile = state.ExePath + "kestrel.crd";
  // File dialogs given no initial folder open in the current folder. Qt has no
  // global switch for that (it remembers the last folder instead), so the open
  // and save commands pass QDir::currentPath() then.

  SaveLoadConfig(false);

  QComboBox* ports = config_->cbComPort;
  ports->clear();
  ports->addItems(options_.portList ? options_.portList() : AvailablePortNames());
  // An index outside the list selects nothing; the stored value stays as it is.
  ports->setCurrentIndex(state.PortIndex >= 0 && state.PortIndex < ports->count() ? state.PortIndex
                                                                                  : -1);
  ShowSelectedPort(*config_, *main_->ComPane);

  main_->Timer1->setSingleShot(true);
  main_->Timer1->setInterval(100);
  main_->Timer1->start();
}

void KestrelApp::Startup() {
  main_->Timer1->stop();
  if (started_) return;
  started_ = true;
  devices_->SetupDevice();
  if (boxes_->Checked(Box::cbConAtStart)) Connect();
}

void KestrelApp::FormClose() {
  // A tick still due must not set up the card while the program ends.
  main_->Timer1->stop();

  std::optional<std::string> failure;
  try {
    SaveLoadConfig(true);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // The device section is written only once it has been read: before the
  // start-up tick the boxes hold the form's states, not the stored ones.
  if (started_) {
    try {
      SaveLoadDevice(true);
    } catch (const std::exception& e) {
      if (!failure) failure = e.what();
    }
  }
  if (link_->Connected()) link_->Disconnect();
  // One box, after the link is released, and the program ends all the same.
  if (failure) fileIo_->ShowError(*failure);
}

void KestrelApp::ChgDev(int code) {
  try {
    SaveLoadDevice(true);
  } catch (const std::exception& e) {
    fileIo_->ShowError(e.what());
  }
  main_->State.Device = code;
  devices_->SetupDevice();
}

void KestrelApp::ShowError(const std::string& msg) { fileIo_->ShowError(msg); }

void KestrelApp::RaiseMain() {
  main_->show();
  main_->setWindowState((main_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  main_->raise();
  main_->activateWindow();
}

}  // namespace kestrel
