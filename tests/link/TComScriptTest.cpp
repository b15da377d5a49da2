// TCom's primitives, transaction, keep-alive and disconnection against a port
// that plays scripted bytes.

#include <gtest/gtest.h>

#include <stdexcept>

#include "LinkRig.h"

namespace kestrel {
namespace {

class TComScript : public ::testing::Test {
 protected:
  TComScript() : port(rig.clock), link(rig, port), com(link.com) {
    port.SetPort("COM1");
    port.Open();
    port.ClearLog();
  }

  // An online link: the port open, the keep-alive running.
  void GoOnline() {
    com.Tim1.SetInterval(TCom::kKeepAliveMs);
    com.Tim1.SetEnabled(true);
  }

  LinkRig rig;
  ScriptPort port;
  LinkRig::Link link;
  TCom& com;
};

TEST_F(TComScript, SendTextWritesUnchangedAndNothingForEmpty) {
  com.SendText("");
  EXPECT_TRUE(port.Writes.empty());
  com.SendText("QVAT\r");
  com.SendText("@K");
  EXPECT_EQ(port.Writes, (std::vector<std::string>{"QVAT\r", "@K"}));
}

TEST_F(TComScript, ReadByteWaitsThreeMillisecondsPerUnit) {
  port.Feed("\xFF");
  EXPECT_EQ(com.ReadByte(10), 0xFF);
  const auto t0 = rig.clock.NowMs();
  EXPECT_EQ(com.ReadByte(50), -1);
  EXPECT_EQ(rig.clock.NowMs() - t0, 150);
  EXPECT_EQ(port.ReadTimeouts, (std::vector<int>{30, 150}));
}

struct LineCase {
  const char* name;
  std::string bytes;
  int result;
  std::string line;
  std::size_t left;  // bytes still queued afterwards
};

class ReadLineCases : public TComScript, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ReadLineCases, ResultAndLine) {
  const LineCase& c = GetParam();
  port.Feed(c.bytes);
  std::string line = "stale";
  EXPECT_EQ(com.ReadLine(line), c.result);
  EXPECT_EQ(line, c.line);
  EXPECT_EQ(port.Pending(), c.left);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadLineCases,
    ::testing::Values(LineCase{"ThreeLettersCr", "abc\r", 0, "abc", 0},
                      LineCase{"ThreeLettersPrompt", "abc>", 4, "abc>", 0},
                      LineCase{"PromptAlone", ">", 1, ">", 0},
                      LineCase{"SilenceKeepsWhatCame", "ab", -1, "ab", 0},
                      LineCase{"SilenceAtOnce", "", -1, "", 0},
                      LineCase{"LineFeedBeforeTextDropped", "\nabc\r", 0, "abc", 0},
                      LineCase{"ControlBytesDropped", "a\x01\tb\x1F\r", 0, "ab", 0},
                      LineCase{"HighBytesKept", "a\xE9\r", 0, "a\xE9", 0},
                      LineCase{"EndsAtFirstCr", "ab\rcd\r", 0, "ab", 3},
                      LineCase{"EndsAtPrompt", "x>y\r", 2, "x>", 2},
                      LineCase{"EmptyLine", "\r\n", 0, "", 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TComScript, WaitPromptGivesUpAfterHundredSilentRounds) {
  const auto t0 = rig.clock.NowMs();
  EXPECT_FALSE(com.WaitPrompt());
  EXPECT_EQ(port.WritesOf("QVAT\r"), 100);
  EXPECT_EQ(port.Writes.size(), 100u);
  EXPECT_GE(rig.clock.NowMs() - t0, 1500);
  for (int t : port.ReadTimeouts) EXPECT_EQ(t, 15);
}

TEST_F(TComScript, WaitPromptEndsOnTheRoundThatSeesThePrompt) {
  int rounds = 0;
  port.OnWrite = [&](const std::string&) {
    // Noise on the first two rounds, the prompt after text on the third.
    ++rounds;
    port.Feed(rounds < 3 ? "x\r\n" : "QV>");
  };
  EXPECT_TRUE(com.WaitPrompt());
  EXPECT_EQ(rounds, 3);
  // Nothing is cleared between rounds.
  for (const auto& call : port.Calls) EXPECT_NE(call, "clear");
}

TEST_F(TComScript, WaitPromptLeavesWhatFollowsThePrompt) {
  port.OnWrite = [&](const std::string&) { port.Feed(">rest"); };
  EXPECT_TRUE(com.WaitPrompt());
  EXPECT_EQ(port.Pending(), 4u);
}

struct CommandCase {
  const char* name;
  std::string answer;
  int wait;
  int result;
  std::string reply;
  std::size_t left;
};

class SendCommandCases : public TComScript, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(SendCommandCases, ResultReplyAndWhatIsLeft) {
  const CommandCase& c = GetParam();
  port.OnWrite = [&](const std::string&) { port.Feed(c.answer); };
  std::string reply = "stale";
  EXPECT_EQ(com.SendCommand("K", reply, c.wait), c.result);
  EXPECT_EQ(reply, c.reply);
  EXPECT_EQ(port.Pending(), c.left);
  EXPECT_EQ(port.Writes, (std::vector<std::string>{"@K"}));
}

INSTANTIATE_TEST_SUITE_P(
    Transactions, SendCommandCases,
    ::testing::Values(CommandCase{"CountZeroReadsNothingMore", std::string("\0tail", 5), 20, 0, "",
                                  4},
                      CommandCase{"Count255ReadsNothingMore", "\xFFtail", 20, 255, "", 4},
                      CommandCase{"FourBytes",
                                  "\x04"
                                  "5300",
                                  200, 4, "5300", 0},
                      CommandCase{"ShortPayloadKeepsWhatCame",
                                  "\x04"
                                  "ab",
                                  10, -1, "ab", 0},
                      CommandCase{"NoCountByte", "", 20, -1, "", 0},
                      CommandCase{"ControlBytesKept", std::string("\x03\x00\r\n", 4), 10, 3,
                                  std::string("\0\r\n", 3), 0},
                      CommandCase{"Count254", std::string(1, '\xFE') + std::string(254, 'A'), 10,
                                  254, std::string(254, 'A'), 0},
                      CommandCase{"ExtraBytesLeftUnread",
                                  "\x01"
                                  "6xyz",
                                  20, 1, "6", 3}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(TComScript, SendCommandClearsBothBuffersBeforeWriting) {
  port.Feed("\x02stale");
  port.OnWrite = [&](const std::string&) {
    port.Feed(
        "\x01"
        "0");
  };
  std::string reply;
  EXPECT_EQ(com.SendCommand("K", reply, 20), 1);
  EXPECT_EQ(reply, "0");
  ASSERT_GE(port.Calls.size(), 2u);
  EXPECT_EQ(port.Calls[0], "clear");
  EXPECT_EQ(port.Calls[1], "write");
}

TEST_F(TComScript, SendCommandCountWaitAndPayloadWaits) {
  struct {
    int wait;
    int countMs;
  } cases[] = {{0, 60}, {10, 30}, {20, 60}, {500, 1500}};
  for (const auto& c : cases) {
    port.ReadTimeouts.clear();
    port.OnWrite = [&](const std::string&) {
      port.Feed(
          "\x02"
          "AB");
    };
    std::string reply;
    com.SendCommand("Q0000", reply, c.wait);
    EXPECT_EQ(port.ReadTimeouts, (std::vector<int>{c.countMs, 30, 30})) << "wait " << c.wait;
  }
  // Silence costs exactly the count byte's wait.
  port.OnWrite = nullptr;
  std::string reply;
  const auto t0 = rig.clock.NowMs();
  EXPECT_EQ(com.SendCommand("M0", reply, 500), -1);
  EXPECT_EQ(rig.clock.NowMs() - t0, 1500);
}

TEST_F(TComScript, SendCommandLeavesTheKeepAliveOnAndRestartsItsPeriod) {
  std::string reply;
  ASSERT_FALSE(com.Tim1.Enabled());
  com.SendCommand("K", reply, 20);
  EXPECT_TRUE(com.Tim1.Enabled()) << "on afterwards even when it was off";

  GoOnline();
  rig.clock.Sleep(700);
  com.SendCommand("K", reply, 20);  // silent: 60 ms
  // The next tick comes a full second after the command, not 1000 ms after
  // the timer was first switched on.
  EXPECT_EQ(rig.tim1.DueUs(), rig.clock.NowUs() + 1000 * 1000);
}

TEST_F(TComScript, KeepAliveTicksOnlyAfterAFullIdleSecond) {
  GoOnline();
  port.OnWrite = [&](const std::string& s) {
    port.Feed(s == "@*" ? "!"
                        : "\x01"
                          "0");
  };
  std::string reply;
  for (int i = 0; i < 5; ++i) {
    rig.loop.RunFor(900);
    com.SendCommand("K", reply, 20);
  }
  EXPECT_EQ(port.WritesOf("@*"), 0);
  rig.loop.RunFor(1000);
  EXPECT_EQ(port.WritesOf("@*"), 1);
}

TEST_F(TComScript, SendCommandPortErrorLeavesTheKeepAliveOff) {
  GoOnline();
  port.FailNext(ScriptPort::Op::Write, CE_WRITE_FAILED);
  std::string reply;
  try {
    com.SendCommand("K", reply, 20);
    FAIL() << "no port error";
  } catch (const EComPort& e) {
    EXPECT_STREQ(e.what(), "WriteFile function failed (win error code: 2)");
  }
  EXPECT_FALSE(com.Tim1.Enabled());
}

TEST_F(TComScript, KeepAliveAnsweredTogglesTheLampAndClearsMisses) {
  GoOnline();
  rig.view.Lamp = true;
  port.Feed("junk");  // not cleared first: a stale byte counts as the answer
  port.OnWrite = [&](const std::string&) { port.Feed("!"); };
  com.KeepAlive();
  EXPECT_FALSE(rig.view.Lamp);
  EXPECT_EQ(port.Writes, (std::vector<std::string>{"@*"}));
  EXPECT_EQ(port.ReadTimeouts, (std::vector<int>{30}));
  EXPECT_EQ(com.AliveMisses, 1) << "'j' is no answer";

  port.ClearBuffers();
  com.KeepAlive();
  EXPECT_TRUE(rig.view.Lamp);
  EXPECT_EQ(com.AliveMisses, 0);
}

TEST_F(TComScript, OneMissThenAnAnswerStaysConnected) {
  GoOnline();
  bool answer = false;
  port.OnWrite = [&](const std::string&) {
    if (answer) port.Feed("!");
  };
  rig.loop.RunFor(1000);
  EXPECT_EQ(com.AliveMisses, 1);
  answer = true;
  rig.loop.RunFor(1000);
  EXPECT_EQ(com.AliveMisses, 0);
  EXPECT_TRUE(port.Connected());
  EXPECT_TRUE(com.Tim1.Enabled());
}

TEST_F(TComScript, TwoMissesInARowDisconnectWithoutMessage) {
  GoOnline();
  rig.view.QvPane = "QV2000 * x *  Serial: 1";
  port.OnWrite = [&](const std::string&) { port.Feed("?"); };  // a wrong byte is a miss too
  rig.loop.RunFor(2000);
  EXPECT_EQ(com.AliveMisses, 2);
  EXPECT_FALSE(port.Connected());
  EXPECT_FALSE(com.Tim1.Enabled());
  EXPECT_TRUE(rig.errors.Messages.empty());
  EXPECT_EQ(rig.view.QvPane, "");
  EXPECT_FALSE(rig.view.Lamp);
  EXPECT_FALSE(rig.view.ConnectDown);
  EXPECT_FALSE(rig.view.DeviceActions);
  EXPECT_TRUE(rig.view.PortList);
  rig.loop.RunFor(5000);
  EXPECT_EQ(port.WritesOf("@*"), 2) << "no ticks after the disconnection";
}

TEST_F(TComScript, PortErrorUnderTheKeepAliveClosesAndReportsOnce) {
  GoOnline();
  port.FailNext(ScriptPort::Op::Read, CE_READ_FAILED);
  // A box that lets time pass must not see a second tick.
  rig.errors.WhileShown = [&] { rig.loop.RunFor(3000); };
  rig.loop.RunFor(1000);
  EXPECT_EQ(rig.errors.Messages,
            (std::vector<std::string>{"ReadFile function failed (win error code: 3)"}));
  EXPECT_FALSE(port.Connected());
  EXPECT_FALSE(com.Tim1.Enabled());
  EXPECT_EQ(port.WritesOf("@*"), 1);
}

TEST_F(TComScript, DisconnectDropsRtsAbortsAndCloses) {
  GoOnline();
  port.Rts = true;
  rig.view.QvPane = "x";
  com.Disconnect();
  EXPECT_EQ(port.Calls, (std::vector<std::string>{"rts off", "abort", "close"}));
  EXPECT_FALSE(com.Tim1.Enabled());
  EXPECT_EQ(rig.view.QvPane, "");
  EXPECT_FALSE(rig.view.ConnectDown);
}

TEST_F(TComScript, DisconnectOnAClosedPortChangesOnlyTimerAndPane) {
  port.Close();
  GoOnline();
  rig.view.QvPane = "x";
  rig.view.Lamp = true;
  rig.view.ConnectDown = true;
  port.ClearLog();
  port.FailNext(ScriptPort::Op::Rts, CE_ESCAPE_FAILED);
  EXPECT_NO_THROW(com.Disconnect());
  EXPECT_FALSE(com.Tim1.Enabled());
  EXPECT_EQ(rig.view.QvPane, "");
  EXPECT_TRUE(rig.view.Lamp) << "no close notification for a closed port";
  EXPECT_TRUE(rig.view.ConnectDown);
  EXPECT_EQ(port.Closes, 1);
}

TEST_F(TComScript, DisconnectClosesEvenWhenDroppingRtsFails) {
  port.FailNext(ScriptPort::Op::Rts, CE_ESCAPE_FAILED);
  port.FailNext(ScriptPort::Op::Abort, CE_PURGE_FAILED);
  EXPECT_NO_THROW(com.Disconnect());
  EXPECT_FALSE(port.Connected());
}

TEST_F(TComScript, DisconnectSwallowsEveryFailure) {
  port.FailNext(ScriptPort::Op::Close, CE_READ_FAILED);
  EXPECT_NO_THROW(com.Disconnect());
}

TEST_F(TComScript, PortNotificationsMirrorTheWindowState) {
  port.Close();
  EXPECT_FALSE(rig.view.Lamp);
  EXPECT_FALSE(rig.view.ConnectDown);
  EXPECT_FALSE(rig.view.DeviceActions);
  EXPECT_TRUE(rig.view.PortList);
  port.Open();
  EXPECT_TRUE(rig.view.Lamp);
  EXPECT_TRUE(rig.view.ConnectDown);
  EXPECT_TRUE(rig.view.DeviceActions);
  EXPECT_FALSE(rig.view.PortList);
}

// A programmer that answers the poll and the identity, and nothing else.
void PlayOtherModel(ScriptPort& port) {
  port.OnWrite = [&port](const std::string& s) {
    if (s == "QVAT\r") port.Feed(">");
    if (s == "QVAT!V#\r") port.Feed("QV1000\r\ninfo\r\n42\r\n");
  };
}

TEST_F(TComScript, ConnectOrderOfPortCalls) {
  port.Close();
  port.ClearLog();
  PlayOtherModel(port);
  bool timerOnAtSwitch = true;
  auto answer = port.OnWrite;
  port.OnWrite = [&](const std::string& s) {
    if (s == "QVAT%\r") timerOnAtSwitch = com.Tim1.Enabled();
    answer(s);
  };
  com.Connect();
  EXPECT_EQ(port.Calls, (std::vector<std::string>{"open", "clear", "write", "write", "rts on",
                                                  "write", "write", "clear"}));
  EXPECT_EQ(port.Writes, (std::vector<std::string>{"QVAT\r", "QVAT!V#\r", "QVAT\r", "QVAT%\r"}));
  EXPECT_EQ(port.BaudRate(), 115200);
  EXPECT_FALSE(timerOnAtSwitch);
  // 200 ms between the switch to binary mode and the clearing that follows it.
  ASSERT_EQ(port.CallTimes.size(), port.Calls.size());
  EXPECT_EQ(port.CallTimes[7] - port.CallTimes[6], 200);
  EXPECT_TRUE(com.Tim1.Enabled());
  EXPECT_EQ(com.Tim1.Interval(), 1000);
  EXPECT_TRUE(port.Rts);
  EXPECT_EQ(rig.view.QvPane, "QV1000 * info *  Serial: 42");
}

TEST_F(TComScript, ConnectResetsMissesFromAnEarlierLink) {
  com.AliveMisses = 1;
  port.Close();
  PlayOtherModel(port);
  com.Connect();
  EXPECT_EQ(com.AliveMisses, 0);
}

TEST_F(TComScript, ConnectLetsOtherFailuresThrough) {
  port.Close();
  port.OnWrite = [&](const std::string& s) {
    if (s == "QVAT\r") port.Feed(">");
    if (s == "QVAT!V#\r") throw std::logic_error("not a port error");
  };
  EXPECT_THROW(com.Connect(), std::logic_error);
  EXPECT_TRUE(rig.errors.Messages.empty());
}

TEST(EComPortText, CodesAndTheirTexts) {
  struct {
    int code;
    const char* text;
  } rows[] = {{1, "Unable to open com port"},      {2, "WriteFile function failed"},
              {3, "ReadFile function failed"},     {5, "PurgeComm function failed"},
              {7, "SetCommState function failed"}, {8, "SetCommTimeouts failed"},
              {9, "SetupComm function failed"},    {12, "EscapeCommFunction function failed"}};
  for (const auto& r : rows) {
    EComPort e(r.code, 42);
    EXPECT_EQ(e.what(), std::string(r.text) + " (win error code: 42)");
    EXPECT_EQ(e.Code(), r.code);
    EXPECT_EQ(e.WinCode(), 42);
  }
}

}  // namespace
}  // namespace kestrel
