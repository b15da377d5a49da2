// The programmer emulator: text mode, the firmware upload check, the binary
// grammar cut by fixed lengths, keep-alive, fault switches and the wire count.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/EComPort.h"
#include "link/TCom.h"
#include "qvsim/QvSim.h"
#include "qvsim/SimPort.h"
#include "resources/Resources.h"

namespace kestrel::qvsim {
namespace {

std::string Bin(const std::string& payload) {
  return std::string(1, static_cast<char>(payload.size())) + payload;
}

std::string Say(QvSim& sim, const std::string& bytes) {
  sim.Receive(bytes);
  return sim.TakeOutput();
}

// Sends the image as the link would, patched or not, and ends the upload.
void UploadImage(QvSim& sim, const std::vector<std::uint8_t>& img) {
  for (std::size_t i = 0; i < img.size(); i += 16) {
    ASSERT_EQ(Say(sim, "QVAT\r"), ">");
    Say(sim, FirmwareUploadLine(img, i) + "\r");
  }
  Say(sim, "QVAT\r");
}

class Emulator : public ::testing::Test {
 protected:
  std::string Say(const std::string& bytes) { return qvsim::Say(sim, bytes); }
  void GoBinary() {
    Say("QVAT%\r");
    ASSERT_EQ(sim.Mode(), SimMode::Binary);
  }

  QvSim sim;
};

TEST_F(Emulator, TextModeCommands) {
  EXPECT_EQ(Say("QVAT\r"), ">");
  EXPECT_EQ(Say("QVAT!V#\r"), "QV2000 Smartcard Programmer\r\nQuorvalis Systems\r\n00001234\r\n");
  const std::string query = Say("QVATQ\r");
  ASSERT_EQ(query.size(), 44u + 2u);
  EXPECT_EQ(query.substr(38, 6), "101003");
  EXPECT_EQ(query.substr(44), "\r\n");
  EXPECT_EQ(Say("QVATZ\r"), "?\r\n");
  EXPECT_EQ(Say("hello\r"), "") << "only QVAT lines are commands";
  EXPECT_EQ(Say("\nQV\x01"
                "AT\r"),
            ">")
      << "bytes below 32 carry no meaning";
  EXPECT_EQ(sim.Mode(), SimMode::Text);
}

TEST_F(Emulator, ModelLineIsConfigurable) {
  sim.Config().model = "QV1000";
  EXPECT_EQ(Say("QVAT!V#\r").substr(0, 8), "QV1000\r\n");
}

TEST_F(Emulator, QueryReportsTheStampItRuns) {
  sim.Config().stamp = {0xAB, 0xCD, 0xEF};
  const FirmwareStamp s = ParseFirmwareStamp(Say("QVATQ\r").substr(0, 44));
  EXPECT_EQ(s.high, 0xABCD);
  EXPECT_EQ(s.low, 0xEF);
}

TEST_F(Emulator, CommandLengths) {
  const struct {
    char first;
    int len;
  } rows[] = {{'*', 1}, {'K', 1}, {'I', 1}, {'M', 2}, {'E', 3}, {'R', 3}, {'D', 5},
              {'d', 5}, {'Q', 5}, {'G', 5}, {'g', 5}, {'L', 7}, {'P', 7}, {'X', 7},
              {'W', 7}, {'w', 7}, {'Y', 9}, {'Z', 0}, {'@', 0}, {'\r', 0}};
  for (const auto& r : rows) EXPECT_EQ(CommandLength(r.first), r.len) << r.first;
}

TEST_F(Emulator, BinaryCommandsBackToBackAreCutByLength) {
  GoBinary();
  const std::string out =
      Say("@K@I@M2@DINS.@L003FFF@YAC530000@Q0100@X010055@W07FF12@g0800@ErA@R04@P003FFF@dPRG:");
  EXPECT_EQ(
      sim.BinaryCommands(),
      (std::vector<std::string>{"K", "I", "M2", "DINS.", "L003FFF", "YAC530000", "Q0100", "X010055",
                                "W07FF12", "g0800", "ErA", "R04", "P003FFF", "dPRG:"}));
  EXPECT_EQ(out, Bin("0") + Bin("") + Bin("") + Bin("") + Bin("3FFF") + Bin("5300") + Bin("FF") +
                     Bin("55") + Bin("") + Bin("FF") + Bin("") + Bin("3FFF") + Bin("") + Bin(""));
  EXPECT_EQ(sim.DisplayText(), "INS.") << "the second field leaves the display alone";
}

TEST_F(Emulator, CommandSplitAcrossWrites) {
  GoBinary();
  EXPECT_EQ(Say("@YAC5"), "");
  EXPECT_EQ(Say("30000"), Bin("5300"));
  EXPECT_EQ(sim.BinaryCommands(), (std::vector<std::string>{"YAC530000"}));
}

TEST_F(Emulator, BytesBetweenCommandsAreIgnored) {
  GoBinary();
  EXPECT_EQ(Say("xx@Z@K"), Bin("0"));
  EXPECT_EQ(sim.BinaryCommands(), (std::vector<std::string>{"K"}));
}

TEST_F(Emulator, KeepAliveIsAnsweredWithoutCount) {
  GoBinary();
  EXPECT_EQ(Say("@*"), "!");
  EXPECT_EQ(Say("@*@*"), "!!");
  EXPECT_EQ(sim.KeepAlives(), 3);
}

TEST_F(Emulator, CardStatus) {
  GoBinary();
  EXPECT_EQ(Say("@K"), Bin("0"));
  sim.Blank().SetInserted(false);
  EXPECT_EQ(Say("@K"), Bin("6"));
}

TEST_F(Emulator, PollInBinaryModeStartsOverInTextMode) {
  GoBinary();
  EXPECT_EQ(Say("QVAT\r"), ">");
  EXPECT_EQ(sim.Mode(), SimMode::Text);
  GoBinary();
  sim.Reset();
  EXPECT_EQ(sim.Mode(), SimMode::Text);
}

TEST_F(Emulator, GoodUploadChangesTheStampOnceItEnds) {
  const auto img = PatchFirmwareImage(resources::Find("QV2000LOAD"));
  UploadImage(sim, img);
  EXPECT_EQ(sim.UploadLines(), 90);
  EXPECT_EQ(sim.Upload(), UploadStatus::Good);
  EXPECT_EQ(sim.Stamp(), (std::array<std::uint8_t, 3>{0x10, 0x10, 0x03})) << "not before it ends";
  GoBinary();
  EXPECT_EQ(sim.Stamp(), (std::array<std::uint8_t, 3>{0x10, 0x10, 0x04}));
}

TEST_F(Emulator, WrongPatchesAreCaught) {
  const auto carried = resources::Find("QV2000LOAD");
  const std::vector<std::uint8_t> raw(carried.begin(), carried.end());

  struct {
    const char* name;
    std::vector<std::uint8_t> img;
    UploadStatus status;
  } rows[] = {
      {"unpatched", raw, UploadStatus::BadLength},
      {"length only", raw, UploadStatus::BadChecksum},
      {"checksum off by one", PatchFirmwareImage(raw), UploadStatus::BadChecksum},
      {"checksum from offset 4", raw, UploadStatus::BadChecksum},
      {"last line missing", PatchFirmwareImage(raw), UploadStatus::BadLength},
  };
  rows[1].img[2] = 0x90;
  rows[1].img[3] = 0x05;
  rows[2].img[0] ^= 1;
  {
    auto& img = rows[3].img;
    img[2] = 0x90;
    img[3] = 0x05;
    unsigned sum = 0;
    for (std::size_t i = 4; i < img.size(); ++i) sum += img[i];
    img[0] = static_cast<std::uint8_t>(sum);
    img[1] = static_cast<std::uint8_t>(sum >> 8);
  }
  rows[4].img.resize(1424);
  for (auto& r : rows) {
    QvSim fresh;
    UploadImage(fresh, r.img);
    qvsim::Say(fresh, "QVAT%\r");
    EXPECT_EQ(fresh.Upload(), r.status) << r.name;
    EXPECT_EQ(fresh.Stamp(), (std::array<std::uint8_t, 3>{0x10, 0x10, 0x03})) << r.name;
  }
}

TEST_F(Emulator, MalformedUploadLineSpoilsTheUpload) {
  Say("QVATU8000ZZ\r");
  EXPECT_EQ(sim.Upload(), UploadStatus::BadLength);
  QvSim fresh;
  qvsim::Say(fresh, "QVATU7FF0AA\r");  // below the firmware's base address
  EXPECT_EQ(fresh.Upload(), UploadStatus::BadLength);
}

TEST_F(Emulator, SilentAnswersNothing) {
  GoBinary();
  sim.Config().silent = true;
  EXPECT_EQ(Say("@K@*"), "");
  EXPECT_EQ(Say("QVAT\r"), "");
}

TEST_F(Emulator, SilentAfterNCommands) {
  sim.Config().silentAfterCommands = 2;
  EXPECT_EQ(Say("QVAT\r"), ">");
  EXPECT_EQ(Say("QVAT\r"), ">");
  EXPECT_EQ(Say("QVAT\r"), "");
  EXPECT_EQ(Say("QVAT\r"), "");
}

TEST_F(Emulator, SilentAfterUploadLines) {
  sim.Config().silentAfterUploadLines = 2;
  Say("QVATU800000\r");
  EXPECT_EQ(Say("QVAT\r"), ">");
  Say("QVATU800100\r");
  EXPECT_EQ(Say("QVAT\r"), "");
}

TEST_F(Emulator, MissedKeepAlives) {
  GoBinary();
  sim.Config().missKeepAlives = 2;
  EXPECT_EQ(Say("@*"), "");
  EXPECT_EQ(Say("@K"), Bin("0")) << "commands are still answered";
  EXPECT_EQ(Say("@*"), "");
  EXPECT_EQ(Say("@*"), "!");
  sim.Config().missKeepAlives = kForever;
  EXPECT_EQ(Say("@*@*@*"), "");
}

TEST_F(Emulator, ShortNonHexAndWrongReplies) {
  GoBinary();
  sim.Config().shortReplies = 1;
  EXPECT_EQ(Say("@R04"),
            "\x04"
            "3F");
  EXPECT_EQ(Say("@R04"), Bin("3FFF"));
  sim.Config().nonHexReplies = 1;
  EXPECT_EQ(Say("@R04"),
            "\x04"
            "ZZZZ");
  sim.Config().wrongReplies = 1;
  EXPECT_EQ(Say("@L001234"), Bin("1230"));
  EXPECT_EQ(Say("@L001234"), Bin("1234"));
  sim.Config().shortReplies = 1;
  EXPECT_EQ(Say("@I"), Bin("")) << "an empty reply has nothing to cut";
  EXPECT_EQ(Say("@R05"),
            "\x04"
            "00");
}

TEST_F(Emulator, CountsTheWireTimeOfBothDirections) {
  Say("QVAT\r");
  EXPECT_EQ(sim.BytesIn(), 5u);
  EXPECT_EQ(sim.BytesOut(), 1u);
  EXPECT_NEAR(sim.WireTimeUs(), 6 * 1e6 * 10 / 115200, 1e-6);
  sim.ResetCounters();
  EXPECT_EQ(sim.WireTimeUs(), 0.0);
}

class InProcessPort : public ::testing::Test {
 protected:
  QvSim sim;
  VirtualClock clock;
  SimPort port{sim, clock};
};

TEST_F(InProcessPort, PacingMovesTheClockByTheLineTime) {
  port.SetPort(SimPort::kDefaultName);
  port.Open();
  port.SetPacing(true);
  const auto t0 = clock.NowUs();
  port.WriteStr("QVAT\r");
  EXPECT_EQ(port.ReadByte(100), '>');
  EXPECT_NEAR(static_cast<double>(clock.NowUs() - t0), 6 * QvSim::ByteTimeUs(), 2.0);
  port.SetPacing(false);
  const auto t1 = clock.NowUs();
  port.WriteStr("QVAT\r");
  EXPECT_EQ(port.ReadByte(100), '>');
  EXPECT_EQ(clock.NowUs(), t1);
}

// A card whose program-memory writes take 4 ms.
class SlowCard : public BlankCard {
 public:
  std::int64_t WorkTimeUs(const std::string& c) const override { return c[0] == 'L' ? 4000 : 0; }
};

TEST_F(InProcessPort, PacedPortWaitsOutTheChipsWork) {
  SlowCard card;
  sim.SetCard(&card);
  port.SetPort(SimPort::kDefaultName);
  port.Open();
  port.WriteStr("QVAT%\r");
  port.SetPacing(true);
  const auto t0 = clock.NowUs();
  port.WriteStr("@L003FFF");
  EXPECT_EQ(port.ReadByte(100), 4);
  EXPECT_GE(clock.NowUs() - t0, 4000 + 9 * 86);
  EXPECT_EQ(sim.ChipTimeUs(), 4000);
  port.WriteStr("@I");
  EXPECT_EQ(sim.ChipTimeUs(), 4000) << "only the write keeps the chips busy";

  port.SetPacing(false);
  const auto t1 = clock.NowUs();
  port.WriteStr("@L003FFF");
  EXPECT_EQ(clock.NowUs(), t1);
  EXPECT_EQ(sim.ChipTimeUs(), 8000) << "counted also when not paced";
  sim.ResetCounters();
  EXPECT_EQ(sim.ChipTimeUs(), 0);
}

TEST_F(InProcessPort, ClosingPutsTheProgrammerBackInTextMode) {
  port.SetPort(SimPort::kDefaultName);
  port.Open();
  port.WriteStr("QVAT%\r");
  ASSERT_EQ(sim.Mode(), SimMode::Binary);
  port.SetRts(true);
  port.Close();
  EXPECT_EQ(sim.Mode(), SimMode::Text);
  EXPECT_FALSE(port.Rts());
}

TEST_F(InProcessPort, VanishedPortRefusesToOpen) {
  port.SetPort(SimPort::kDefaultName);
  sim.Config().portGone = true;
  try {
    port.Open();
    FAIL();
  } catch (const EComPort& e) {
    EXPECT_EQ(e.Code(), CE_OPEN_FAILED);
  }
}

}  // namespace
}  // namespace kestrel::qvsim
