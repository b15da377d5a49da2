// A stop signal while the operation window waits for a card or while the
// firmware upload runs, sent to this process through the program's own signal
// handling: the running step ends by its own path with the port still open,
// and only then does the main window close as Exit closes it.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "StartupRig.h"
#include "mainwindow/TMain.h"
#include "progress/ActionsWindow.h"
#include "qtplatform/StopSignals.h"
#include "qvsim/Cards.h"
#include "qvsim/SimPort.h"

namespace kestrel::test {
namespace {

// The card, which sends a signal to this process when it takes one command.
class SignallingCard : public qvsim::ICardModel {
 public:
  SignallingCard(qvsim::ICardModel& card, std::string at, int signo)
      : card_(card), at_(std::move(at)), signo_(signo) {}
  int CardStatus() const override { return card_.CardStatus(); }
  std::optional<std::string> Execute(const std::string& command) override {
    if (command == at_) std::raise(signo_);
    return card_.Execute(command);
  }
  std::int64_t WorkTimeUs(const std::string& command) const override {
    return card_.WorkTimeUs(command);
  }

 private:
  qvsim::ICardModel& card_;
  std::string at_;
  int signo_;
};

class StopRequestTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    sim_.Config().stamp = {0x10, 0x10, 0x04};
    ports_ = {"QVSIM"};
    // Its notifier needs the application, which the rig's set-up makes.
    signals_ = std::make_unique<StopSignals>();
  }
  std::unique_ptr<KestrelApp> MakeOnEmulator(bool realBoxes = false) {
    StartupOptions o = Options();
    if (realBoxes) o.dialogs = nullptr;
    o.link = nullptr;
    o.port = &port_;
    o.clock = &clock_;
    auto app = std::make_unique<KestrelApp>(o);
    QObject::connect(signals_.get(), &StopSignals::StopRequested, app.get(), &KestrelApp::Stop);
    return app;
  }
  // Sends signo to this process once when() holds, looking every 10 ms.
  void SignalWhen(int signo, std::function<bool()> when) {
    poll_.setInterval(10);
    QObject::connect(&poll_, &QTimer::timeout, [this, signo, when = std::move(when)] {
      if (!when()) return;
      poll_.stop();
      std::raise(signo);
    });
    poll_.start();
  }
  std::vector<std::string> CommandsFrom(std::size_t from) const {
    std::vector<std::string> out;
    const auto& all = sim_.BinaryCommands();
    for (std::size_t i = from; i < all.size(); ++i) {
      if (all[i] != "*") out.push_back(all[i]);
    }
    return out;
  }

  qvsim::QvSim sim_;
  qvsim::VirtualClock clock_;
  qvsim::SimPort port_{sim_, clock_};
  std::unique_ptr<StopSignals> signals_;
  QTimer poll_;
};

TEST_F(StopRequestTest, DuringTheCardWaitTheWindowClosesWithItsCommandsThenTheProgram) {
  WriteIni("[Config]\r\nAutoConn=1\r\nSmartAutostart=1\r\n");
  sim_.Blank().SetInserted(false);
  auto app = MakeOnEmulator();
  Start(*app);
  ASSERT_TRUE(port_.Connected());
  TMain& main = app->Main();
  int polls = 0;
  SignalWhen(SIGTERM,
             [&] { return app->ActionsWin().Lab1->text() == "INSERT CARD" && ++polls == 3; });
  // Should the signal go unheeded, Abort ends the wait so that the test ends.
  QTimer::singleShot(10000, &app->ActionsWin(), [&] { app->ActionsWin().ButCancel->click(); });
  const std::size_t from = sim_.BinaryCommands().size();
  main.ActRead->trigger();  // returns once the operation window has closed

  const std::vector<std::string> sent = CommandsFrom(from);
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent.front(), "K");
  // The window's close went out while the port was open; nothing after it.
  EXPECT_EQ(std::vector<std::string>(sent.end() - 2, sent.end()),
            (std::vector<std::string>{"M0", "D----"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !main.isVisible(); }, 5000));
  EXPECT_FALSE(port_.Connected());
  EXPECT_EQ(CommandsFrom(from), sent);
  EXPECT_EQ(ValueOf(ReadIni(), "Config", "SmartAutostart"), "1") << "settings written";
  EXPECT_TRUE(dialogs_.Boxes.empty());
}

// The erase cannot be aborted: a stop during it lets it finish, and the
// operation stops before it writes anything.
TEST_F(StopRequestTest, DuringTheEraseTheEraseFinishesAndNothingIsWrittenAfterIt) {
  WriteIni("[Config]\r\nAutoConn=1\r\nSmartAutostart=0\r\nAlwaysErase=1\r\n");
  const auto card = qvsim::MakeCard(10);
  SignallingCard signalling(*card, "ErA", SIGTERM);
  sim_.SetCard(&signalling);
  auto app = MakeOnEmulator();
  Start(*app);
  ASSERT_TRUE(port_.Connected());
  const std::size_t from = sim_.BinaryCommands().size();
  app->Main().ActProg->trigger();
  // A QV2000: no second display field. The program pass opens, then sees the abort.
  EXPECT_EQ(CommandsFrom(from),
            (std::vector<std::string>{"DERAS", "M1", "ErA", "M0", "M2", "M0", "D----"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->Main().isVisible(); }, 5000));
  EXPECT_FALSE(port_.Connected());
  EXPECT_TRUE(dialogs_.Boxes.empty());
}

// The warning box would hold the stop until answered: it is closed, which
// answers it Abort, and the operation ends before it touched the card.
TEST_F(StopRequestTest, DuringTheReadWarningTheBoxIsClosedAsAbort) {
  WriteIni("[Config]\r\nAutoConn=1\r\nSmartAutostart=0\r\nDevice=11\r\n");
  const auto card = qvsim::MakeCard(11);
  sim_.SetCard(card.get());
  auto app = MakeOnEmulator(true);
  Start(*app);
  ASSERT_TRUE(port_.Connected());
  auto warning = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
  SignalWhen(SIGHUP, [&] {
    return warning() != nullptr &&
           warning()->text().contains("Contents of controller will be lost");
  });
  // Should the signal go unheeded, the box is answered so that the test ends.
  QTimer::singleShot(10000, app.get(), [&] {
    if (warning() != nullptr) warning()->button(QMessageBox::Ok)->click();
  });
  const std::size_t from = sim_.BinaryCommands().size();
  app->Main().ActRead->trigger();
  EXPECT_EQ(CommandsFrom(from), (std::vector<std::string>{"M0", "D----"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->Main().isVisible(); }, 5000));
  EXPECT_FALSE(port_.Connected());
}

TEST_F(StopRequestTest, DuringTheFirmwareUploadTheUploadFinishesThenTheProgramCloses) {
  WriteIni("[Config]\r\nAutoConn=1\r\n");
  sim_.Config().stamp = {0x10, 0x10, 0x03};
  auto app = MakeOnEmulator();
  SignalWhen(SIGINT, [&] { return app->ActionsWin().isVisible(); });
  app->Main().show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->Main().isVisible(); }, 20000));
  EXPECT_TRUE(app->Started());
  EXPECT_EQ(sim_.Upload(), qvsim::UploadStatus::Good);
  EXPECT_EQ(sim_.Stamp(), (std::array<std::uint8_t, 3>{0x10, 0x10, 0x04}));
  EXPECT_FALSE(port_.Connected());
  EXPECT_TRUE(dialogs_.Boxes.empty()) << dialogs_.Boxes.front().Text;
  EXPECT_EQ(ValueOf(ReadIni(), "Config", "AutoConn"), "1") << "settings written";
}

}  // namespace
}  // namespace kestrel::test
