// The operation window as the program shows it: TActions drives ActionsWindow
// through ActionsView on the Qt event loop, the link talks to the emulator in
// this process on the virtual clock.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "progress/ActionsView.h"
#include "progress/ActionsWindow.h"
#include "qtplatform/QtDialogs.h"
#include "qtplatform/QtEventPump.h"
#include "qtplatform/QtSoundList.h"
#include "qtplatform/QtTimer.h"
#include "qvsim/Cards.h"
#include "qvsim/QvSim.h"
#include "qvsim/SimPort.h"
#include "qvsim/VirtualClock.h"
#include "qvsim/VirtualTimer.h"
#include "support/ActionsAndLink.h"
#include "support/OffscreenApp.h"
#include "support/RecordingErrors.h"
#include "support/SimActionsRig.h"

namespace kestrel {
namespace {

class Lamp : public ILinkView {
 public:
  bool LampActive() const override { return lit; }
  void SetLampActive(bool on) override { lit = on; }
  void SetConnectDown(bool) override {}
  void SetDeviceActionsEnabled(bool) override {}
  void SetPortListEnabled(bool) override {}
  std::string SelectedPortName() const override { return qvsim::SimPort::kDefaultName; }
  void SetQvPane(const std::string&) override {}
  bool LoadAtConnect() const override { return false; }
  void FastOpen() override {}
  bool lit = false;
};

// The card of a catalogue code; OnCommand sees every command it is given.
class WatchedCard : public qvsim::ICardModel {
 public:
  explicit WatchedCard(int code) : card_(qvsim::MakeCard(code)) {}
  int CardStatus() const override { return card_->CardStatus(); }
  std::optional<std::string> Execute(const std::string& command) override {
    if (OnCommand) OnCommand(command);
    return card_->Execute(command);
  }
  std::function<void(const std::string&)> OnCommand;

 private:
  std::unique_ptr<qvsim::SimCard> card_;
};

// What the window shows at one moment.
struct Look {
  std::string caption;
  std::string label;
  bool labelShown = false;
  bool barShown = false;
  int barValue = 0;
  int barMax = 0;
  bool percent = false;
  bool abortEnabled = false;
  bool shown = false;
  bool modal = false;
};

class ActionsWindowTest : public ::testing::Test {
 protected:
  ActionsWindowTest() {
    main.setGeometry(100, 100, 600, 400);
    main.show();
    ConnectActions(win, link.actions);
    for (Box b : {Box::cbSmartAuto, Box::cbSoundReady, Box::cbWarnEnable}) {
      parts.boxes.SetChecked(b, false);
    }
    parts.main.Device = 10;
    parts.devices.SetupDevice();
    sim.SetCard(&card);
    link.com.Connect();
  }
  ~ActionsWindowTest() override { sim.SetCard(nullptr); }

  Look Now() const {
    Look l;
    l.caption = win.windowTitle().toStdString();
    l.label = win.Lab1->text().toStdString();
    l.labelShown = !win.Lab1->isHidden();
    l.barShown = !win.ProgBar->isHidden();
    l.barValue = win.ProgBar->value();
    l.barMax = win.ProgBar->maximum();
    l.percent = win.ProgBar->isTextVisible();
    l.abortEnabled = win.ButCancel->isEnabled();
    l.shown = win.isVisible();
    l.modal = QApplication::activeModalWidget() == &win;
    return l;
  }

  // The binary commands from the index given on, keep-alives left out.
  std::vector<std::string> CommandsFrom(std::size_t from) const {
    return BinaryCommandsFrom(sim, from);
  }

  // The window's whole area rendered, as the user sees it.
  void Shoot(const char* file) {
    const QString path = QStringLiteral(SHOTS_DIR "/") + QString::fromLatin1(file);
    EXPECT_TRUE(win.grab().save(path)) << path.toStdString();
  }

  // Every text the window shows fits in its control.
  void ExpectTextsFit() const {
    const QFontMetrics label(win.Lab1->font());
    EXPECT_LE(label.horizontalAdvance(win.Lab1->text()), win.Lab1->width())
        << win.Lab1->text().toStdString();
    const QFontMetrics button(win.ButCancel->font());
    EXPECT_LT(button.horizontalAdvance(win.ButCancel->text()), win.ButCancel->width());
  }

  QApplication& app = OffscreenApp();  // before any widget
  qvsim::VirtualClock clock;
  qvsim::VirtualTimer tim1{clock};  // the keep-alive; nothing ticks it here
  qvsim::QvSim sim{[] {
    qvsim::SimConfig c;
    c.model = "QV1000 Smartcard Programmer";  // gets the second display's "d" too
    return c;
  }()};
  qvsim::SimPort port{sim, clock};
  WatchedCard card{10};
  QWidget main;
  ActionsWindow win{&main};
  ActionsView view{win};
  QtEventPump pump;
  QtDialogs dialogs{&main};
  Lamp lamp;
  RecordingErrors errors;
  ActionsStandIns parts;
  ActionsAndLink link{
      ActionsAndLink::Platform{view, *win.Timer1, port, tim1, clock, pump, lamp, errors, dialogs},
      parts};
};

const std::vector<std::string> kClosing = {"M0", "D----", "d    "};

// How the user tries to end a Read while its program memory pass runs.
enum class Interrupt { None, AbortButton, Escape, CloseBox };

struct ReadCase {
  const char* name;
  Interrupt interrupt;
};

class ReadPass : public ActionsWindowTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadPass, RunsModallyAndEndsOnlyThroughTheCore) {
  const Interrupt interrupt = GetParam().interrupt;
  std::optional<Look> during;
  std::vector<std::string> labels;
  std::optional<Look> atAbort;
  bool abortedAtAsk = false;
  int programReads = 0;
  card.OnCommand = [&](const std::string& command) {
    const std::string label = win.Lab1->text().toStdString();
    if (labels.empty() || labels.back() != label) {
      labels.push_back(label);
      ExpectTextsFit();
    }
    if (label != "PROGRAM MEMORY" || command.rfind("R", 0) != 0) return;
    if (++programReads != 200) return;
    during = Now();
    if (interrupt == Interrupt::None) Shoot("actions-read.png");
    // Handled at the pass's next look at pending messages.
    switch (interrupt) {
      case Interrupt::None:
        break;
      case Interrupt::AbortButton:
        QMetaObject::invokeMethod(win.ButCancel, &QPushButton::click, Qt::QueuedConnection);
        break;
      case Interrupt::Escape:
        QCoreApplication::postEvent(
            &win, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        break;
      case Interrupt::CloseBox:
        // As the window manager asks: through the platform window.
        QMetaObject::invokeMethod(
            &win, [this] { win.windowHandle()->close(); }, Qt::QueuedConnection);
        break;
    }
  };
  // After the core's handler: what the window was when the ask was handled.
  auto onAsk = [&] {
    atAbort = Now();
    abortedAtAsk = link.actions.Aborted;
  };
  QObject::connect(win.ButCancel, &QPushButton::clicked, &win, onAsk);
  QObject::connect(&win, &ActionsWindow::CancelAsked, &win, onAsk);

  const std::size_t from = sim.BinaryCommands().size();
  link.actions.Execute(akRead);

  ASSERT_TRUE(during.has_value()) << "the program memory pass never ran";
  EXPECT_EQ(during->caption, "READING DEVICE");
  EXPECT_EQ(during->label, "PROGRAM MEMORY");
  EXPECT_TRUE(during->labelShown);
  EXPECT_TRUE(during->barShown);
  EXPECT_EQ(during->barMax, 1023);
  EXPECT_GT(during->barValue, 0);
  EXPECT_TRUE(during->abortEnabled);
  EXPECT_TRUE(during->shown);
  EXPECT_TRUE(during->modal) << "the operation window is the active modal window";

  if (interrupt == Interrupt::None) {
    EXPECT_FALSE(atAbort.has_value());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "EEPROM MEMORY"), labels.end());
    EXPECT_EQ(win.Lab1->text().toStdString(), "READY");
    EXPECT_FALSE(link.actions.Aborted);
  } else {
    ASSERT_TRUE(atAbort.has_value()) << "the ask never reached the window";
    EXPECT_TRUE(atAbort->shown) << "the window stays until the operation has returned";
    EXPECT_TRUE(abortedAtAsk);
    EXPECT_TRUE(link.actions.Aborted);
    EXPECT_EQ(win.Lab1->text().toStdString(), "PROGRAM MEMORY") << "no READY after an abort";
  }
  EXPECT_TRUE(errors.Messages.empty()) << errors.Messages.front();

  // Closed by the core, with its closing commands last.
  EXPECT_FALSE(win.isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(link.actions.Busy);
  EXPECT_TRUE(win.ProgBar->isHidden());
  EXPECT_FALSE(win.Timer1->Enabled());
  const std::vector<std::string> sent = CommandsFrom(from);
  ASSERT_GE(sent.size(), kClosing.size());
  EXPECT_EQ(std::vector<std::string>(sent.end() - 3, sent.end()), kClosing);
}

INSTANTIATE_TEST_SUITE_P(, ReadPass,
                         ::testing::Values(ReadCase{"ToTheEnd", Interrupt::None},
                                           ReadCase{"AbortButton", Interrupt::AbortButton},
                                           ReadCase{"Escape", Interrupt::Escape},
                                           ReadCase{"CloseBox", Interrupt::CloseBox}),
                         [](const ::testing::TestParamInfo<ReadCase>& c) {
                           return std::string(c.param.name);
                         });

TEST_F(ActionsWindowTest, TheWarningBoxBelongsToTheOperationWindowAndItsAbortEndsTheRead) {
  parts.boxes.SetChecked(Box::cbWarnEnable, true);
  parts.main.Device = 11;  // a PIC16F873 card: its EEPROM is read through a loader
  parts.devices.SetupDevice();
  WatchedCard card11{11};
  sim.SetCard(&card11);

  QWidget* boxParent = nullptr;
  std::string boxTitle;
  std::string boxText;
  QPoint boxCentre;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    poll.stop();
    boxParent = box->parentWidget();
    boxTitle = box->windowTitle().toStdString();
    boxText = box->text().toStdString();
    boxCentre = box->frameGeometry().center();
    box->button(QMessageBox::Abort)->click();
  });
  poll.start();
  const std::size_t from = sim.BinaryCommands().size();
  link.actions.Execute(akRead);
  poll.stop();

  EXPECT_EQ(boxParent, &win);
  EXPECT_EQ(boxTitle, "Warning!");
  EXPECT_EQ(boxText, "Contents of controller will be lost\n\n");
  // Centred on the operation window, which is centred on the main window.
  EXPECT_LE((boxCentre - win.frameGeometry().center()).manhattanLength(), 2);
  EXPECT_TRUE(link.actions.Aborted);
  EXPECT_FALSE(win.isVisible());
  EXPECT_EQ(CommandsFrom(from), kClosing) << "the Read ends before its first pass";
  sim.SetCard(&card);
}

TEST_F(ActionsWindowTest, TheProgressOnlyWindowIsDrivenByItsCallerAndOnlyHidden) {
  IProgressWindow& progress = link.actions;
  progress.SetCaption("Uploading to QV2000...");
  progress.SetActionKind(akNone);
  const std::size_t from = sim.BinaryCommands().size();
  progress.Show();
  progress.SetTotalParts(1428);
  progress.SetPartsComplete(714);

  const Look l = Now();
  EXPECT_EQ(l.caption, "Uploading to QV2000...");
  EXPECT_FALSE(l.labelShown);
  EXPECT_TRUE(l.barShown);
  EXPECT_EQ(l.barMax, 1428);
  EXPECT_EQ(l.barValue, 714);
  EXPECT_TRUE(l.percent);
  EXPECT_EQ(win.ProgBar->text(), QStringLiteral("50%"));
  EXPECT_FALSE(l.abortEnabled);
  EXPECT_TRUE(l.shown);
  EXPECT_FALSE(l.modal);
  EXPECT_FALSE(win.isModal());
  EXPECT_EQ(win.ProgBar->y(), 26);
  // Centred on the main window, in integer halves.
  const QRect m = main.frameGeometry();
  const QRect w = win.frameGeometry();
  EXPECT_EQ(w.topLeft(), QPoint(m.left() + m.width() / 2 - w.width() / 2,
                                m.top() + m.height() / 2 - w.height() / 2));
  Shoot("actions-progress.png");

  // Neither Escape nor the close box takes the upload's window away.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&win, &escape);
  EXPECT_TRUE(win.isVisible());
  EXPECT_FALSE(win.close());
  EXPECT_TRUE(win.isVisible());
  QCoreApplication::processEvents();
  EXPECT_FALSE(win.Timer1->Enabled()) << "no operation starts in this mode";

  progress.Hide();
  EXPECT_FALSE(progress.Visible());
  EXPECT_FALSE(win.ProgBar->isHidden()) << "hiding runs no close handling";
  EXPECT_TRUE(CommandsFrom(from).empty()) << "hiding sends nothing";
}

TEST(QtSoundListTest, PlaysTheBuiltInReadySoundFirstAndStaysSilentWithoutAudio) {
  OffscreenApp();
  QtSoundList sounds;
  ASSERT_EQ(sounds.Sources().size(), 2);
  EXPECT_EQ(sounds.Sources()[0], QStringLiteral("qrc:/sounds/ready.wav"));
  EXPECT_EQ(sounds.Sources()[1], QStringLiteral("qrc:/sounds/attention.wav"));
  for (const QString& s : sounds.Sources()) {
    EXPECT_TRUE(QFile::exists(s.mid(3))) << s.toStdString() << " is built in";
  }
  // Returns at once, with or without an audio device.
  sounds.PlayFirst();
  sounds.PlayFirst();
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace kestrel
