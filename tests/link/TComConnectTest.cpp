// Connect, the firmware upload and the online link against the emulator in
// the same process, on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>

#include "LinkRig.h"
#include "link/QvCommands.h"
#include "qvsim/QvSim.h"
#include "qvsim/SimPort.h"

namespace kestrel {
namespace {

using qvsim::QvSim;
using qvsim::SimConfig;
using qvsim::SimPort;
using qvsim::UploadStatus;

constexpr std::array<std::uint8_t, 3> kCarriedStamp{0x10, 0x10, 0x04};

SimConfig Qv2000(std::array<std::uint8_t, 3> stamp = kCarriedStamp) {
  SimConfig c;
  c.model = "QV2000 Smartcard Programmer";
  c.info = "Quorvalis Systems";
  c.serial = "00001234";
  c.stamp = stamp;
  return c;
}

// The in-process port, noting the virtual time of every write.
class NotingPort : public SimPort {
 public:
  NotingPort(QvSim& sim, qvsim::VirtualClock& clock) : SimPort(sim, clock), clock_(clock) {}
  void WriteStr(const std::string& s) override {
    Writes.push_back({clock_.NowUs(), s});
    SimPort::WriteStr(s);
  }
  struct Write {
    std::int64_t us;
    std::string text;
  };
  std::vector<Write> Writes;

 private:
  qvsim::VirtualClock& clock_;
};

// The link over the emulator's in-process port, which the view selects.
struct SimLink {
  explicit SimLink(SimConfig config = Qv2000(),
                   std::span<const std::uint8_t> image = CarriedFirmware())
      : rig(image), sim(std::move(config)), port(sim, rig.clock), link(rig, port), com(link.com) {
    rig.view.PortName = SimPort::kDefaultName;
  }

  // Opens the port alone, for steps run without Connect.
  void OpenPort() {
    port.SetPort(SimPort::kDefaultName);
    port.Open();
  }

  int Polls() const {
    return static_cast<int>(
        std::count(sim.TextCommands().begin(), sim.TextCommands().end(), "QVAT"));
  }
  int Sent(std::string_view prefix) const {
    return static_cast<int>(
        std::count_if(sim.TextCommands().begin(), sim.TextCommands().end(),
                      [&](const std::string& l) { return l.starts_with(prefix); }));
  }
  std::vector<std::string> UploadLines() const {
    std::vector<std::string> lines;
    for (const auto& l : sim.TextCommands())
      if (l.starts_with("QVATU")) lines.push_back(l);
    return lines;
  }

  LinkRig rig;
  QvSim sim;
  NotingPort port;
  LinkRig::Link link;
  TCom& com;
};

class Connecting : public ::testing::Test, public SimLink {
 protected:
  void ExpectClosed() {
    EXPECT_FALSE(port.Connected());
    EXPECT_FALSE(com.Tim1.Enabled());
    EXPECT_FALSE(rig.view.Lamp);
    EXPECT_FALSE(rig.view.ConnectDown);
    EXPECT_FALSE(rig.view.DeviceActions);
    EXPECT_TRUE(rig.view.PortList);
    EXPECT_EQ(rig.view.QvPane, "");
    EXPECT_FALSE(rig.actions.Shown);
    EXPECT_EQ(rig.view.FastOpens, 0);
  }

  // The attempt ended with the one connect message and everything closed.
  void ExpectConnectFailed(const std::string& portMessage) {
    EXPECT_EQ(rig.errors.Messages, (std::vector<std::string>{ConnectMessage(portMessage)}));
    ExpectClosed();
  }

  void ExpectOnline() {
    EXPECT_TRUE(rig.errors.Messages.empty()) << rig.errors.Messages.front();
    EXPECT_TRUE(port.Connected());
    EXPECT_TRUE(port.Rts());
    EXPECT_EQ(sim.Mode(), qvsim::SimMode::Binary);
    EXPECT_TRUE(com.Tim1.Enabled());
    EXPECT_EQ(com.Tim1.Interval(), 1000);
    EXPECT_EQ(com.AliveMisses, 0);
    EXPECT_FALSE(rig.actions.Shown);
  }
};

TEST_F(Connecting, Qv2000WithCurrentFirmwareGoesOnlineWithoutUpload) {
  rig.view.LoadAtCon = true;
  com.Connect();
  ExpectOnline();
  EXPECT_TRUE(com.IsQv2000);
  EXPECT_EQ(com.IdModel, "QV2000 Smartcard Programmer");
  EXPECT_EQ(com.IdInfo, "Quorvalis Systems");
  EXPECT_EQ(com.IdSerial, "00001234");
  EXPECT_EQ(rig.view.QvPane, "QV2000 Smartcard Programmer * Quorvalis Systems *  Serial: 00001234");
  EXPECT_EQ(port.BaudRate(), 115200);
  EXPECT_EQ(Sent("QVATQ"), 1);
  EXPECT_EQ(Sent("QVATU"), 0);
  EXPECT_EQ(rig.actions.Shows, 0);
  EXPECT_GE(rig.actions.Hides, 1) << "hidden also when nothing was uploaded";
  // The first poll, one check after the query, one before binary mode.
  EXPECT_EQ(Polls(), 3);
  EXPECT_EQ(sim.TextCommands().back(), "QVAT%");
  EXPECT_EQ(rig.view.FastOpens, 1);
}

TEST_F(Connecting, FastOpenOnlyWhenAsked) {
  rig.view.LoadAtCon = false;
  com.Connect();
  ExpectOnline();
  EXPECT_EQ(rig.view.FastOpens, 0);
}

TEST_F(Connecting, OnlineLinkCarriesCommandsAndKeepAlives) {
  com.Connect();
  ExpectOnline();
  std::string reply;
  const auto k = qv::CardStatus();
  EXPECT_EQ(com.SendCommand(k.text, reply, k.wait), 1);
  EXPECT_EQ(reply, "0");
  EXPECT_EQ(com.SendCommand("DINS.", reply, 0), 0);
  EXPECT_EQ(sim.DisplayText(), "INS.");
  const bool lit = rig.view.Lamp;
  rig.loop.RunFor(1000);
  EXPECT_NE(rig.view.Lamp, lit) << "the lamp blinks with the ticks";
  rig.loop.RunFor(2000);
  EXPECT_EQ(sim.KeepAlives(), 3);
  EXPECT_EQ(com.AliveMisses, 0);
  EXPECT_TRUE(port.Connected());
}

TEST_F(Connecting, OldFirmwareIsUploadedThenRunsTheCarriedStamp) {
  sim.Config().stamp = {0x10, 0x10, 0x05};
  const std::vector<std::uint8_t> before = rig.firmware;
  com.Connect();
  ExpectOnline();
  EXPECT_EQ(sim.Upload(), UploadStatus::Good);
  EXPECT_EQ(sim.Stamp(), kCarriedStamp);

  const auto lines = UploadLines();
  ASSERT_EQ(lines.size(), 90u);
  EXPECT_EQ(lines.front().substr(0, 9), "QVATU8000");
  EXPECT_EQ(lines.front().substr(13, 4), "9005") << "length 1424, little-endian";
  EXPECT_EQ(lines.front().substr(17, 20), "5156323030304C4F4144") << "the image name";
  EXPECT_EQ(lines.back().substr(0, 9), "QVATU8590");
  EXPECT_EQ(lines.back().size(), 9u + 8u);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) ASSERT_EQ(lines[i].size(), 9u + 32u);
  // One poll before each line, two after the last, one before binary mode.
  EXPECT_EQ(Polls(), 1 + 90 + 2 + 1);
  // Each line gets 5 ms before the poll that follows it.
  int paused = 0;
  for (std::size_t i = 0; i + 1 < port.Writes.size(); ++i) {
    if (!port.Writes[i].text.starts_with("QVATU")) continue;
    EXPECT_EQ(port.Writes[i + 1].text, "QVAT\r") << i;
    EXPECT_EQ(port.Writes[i + 1].us - port.Writes[i].us, 5000) << i;
    ++paused;
  }
  EXPECT_EQ(paused, 90);

  EXPECT_EQ(rig.actions.Caption, "Uploading to QV2000...");
  EXPECT_EQ(rig.actions.Kind, akNone);
  EXPECT_EQ(rig.actions.Shows, 1);
  EXPECT_EQ(rig.actions.TotalParts, 1428);
  ASSERT_FALSE(rig.actions.Progress.empty());
  EXPECT_EQ(rig.actions.Progress.front(), 16);
  EXPECT_EQ(rig.actions.Progress[89], 1428) << "the last line completes the bar";
  EXPECT_EQ(rig.actions.Progress.back(), 1428);
  EXPECT_EQ(rig.firmware, before) << "the patches stay on a private copy";

  // The next connection finds the firmware current.
  com.Disconnect();
  com.Connect();
  ExpectOnline();
  EXPECT_EQ(UploadLines().size(), 90u);
}

TEST_F(Connecting, ModelWithout2000SkipsTheFirmwareStep) {
  sim.Config().model = "QV1000 Programmer";
  com.Connect();
  ExpectOnline();
  EXPECT_FALSE(com.IsQv2000);
  EXPECT_EQ(Sent("QVATQ"), 0);
  EXPECT_EQ(Polls(), 2);
}

TEST_F(Connecting, IdentityLinesAndTheStatusPane) {
  struct {
    std::string model, info, serial;
    bool qv2000;
    std::string pane;
  } rows[] = {
      {"QV2000", "x", "1", true, "QV2000 * x *  Serial: 1"},
      {"Model X2000Y", "", "7", true, "Model X2000Y *  *  Serial: 7"},
      {"QV200 0", "info", "", false, "QV200 0 * info *  Serial: "},
      {"", "", "", false, " *  *  Serial: "},
  };
  for (const auto& r : rows) {
    sim.Config().model = r.model;
    sim.Config().info = r.info;
    sim.Config().serial = r.serial;
    com.Connect();
    EXPECT_EQ(com.IsQv2000, r.qv2000) << r.model;
    EXPECT_EQ(rig.view.QvPane, r.pane);
    EXPECT_TRUE(port.Connected()) << r.model;
    com.Disconnect();
    EXPECT_EQ(com.IdModel, r.model) << "identity kept after disconnecting";
  }
}

TEST_F(Connecting, NoPortSelected) {
  rig.view.PortName = "";
  rig.view.LoadAtCon = true;
  com.Connect();
  ExpectConnectFailed("Unable to open com port (win error code: 2)");
}

TEST_F(Connecting, UnknownPortName) {
  rig.view.PortName = "COM9";
  com.Connect();
  ExpectConnectFailed("Unable to open com port (win error code: 2)");
}

TEST_F(Connecting, SilentProgrammerAfterHundredPolls) {
  sim.Config().silent = true;
  rig.view.LoadAtCon = true;
  const auto t0 = rig.clock.NowMs();
  com.Connect();
  EXPECT_EQ(Polls(), 100);
  EXPECT_GE(rig.clock.NowMs() - t0, 1500);
  ExpectConnectFailed("SetCommTimeouts failed (win error code: 8)");
}

TEST_F(Connecting, PollAnsweredButNoIdentity) {
  sim.Config().silentAfterCommands = 1;
  com.Connect();
  ExpectConnectFailed("ReadFile function failed (win error code: 3)");
  EXPECT_FALSE(port.Rts());
}

TEST_F(Connecting, FailedSecondPromptCheckClosesAndTellsTheUser) {
  sim.Config().model = "QV1000 Programmer";
  sim.Config().silentAfterCommands = 2;  // the poll and the identity
  rig.view.LoadAtCon = true;
  com.Connect();
  ExpectConnectFailed("SetCommTimeouts failed (win error code: 8)");
  EXPECT_EQ(Sent("QVAT%"), 0);
}

TEST_F(Connecting, NoReplyToTheFirmwareQuery) {
  sim.Config().silentAfterCommands = 2;
  com.Connect();
  EXPECT_EQ(rig.errors.Messages, (std::vector<std::string>{kUploadFailedMessage}));
  EXPECT_EQ(Sent("QVATQ"), 1);
  EXPECT_EQ(Sent("QVATU"), 0);
  EXPECT_EQ(rig.actions.Shows, 0);
  ExpectClosed();
}

TEST_F(Connecting, ALeftoverLineIsNotTakenForTheQueryReply) {
  // The query reply of a programmer that runs the carried firmware.
  QvSim current(Qv2000());
  current.Receive("QVATQ\r");
  std::string line = current.TakeOutput();
  ASSERT_TRUE(line.ends_with("\r\n"));
  line.resize(line.size() - 2);
  // This one runs older firmware and leaves that line behind its identity.
  sim.Config().stamp = {0x10, 0x10, 0x03};
  sim.Config().serial = "00001234\r\n" + line;
  com.Connect();
  ExpectOnline();
  EXPECT_EQ(com.IdSerial, "00001234");
  EXPECT_EQ(UploadLines().size(), 90u);
  EXPECT_EQ(sim.Stamp(), kCarriedStamp);
}

TEST_F(Connecting, ProgrammerStopsAnsweringAfterTenLines) {
  sim.Config().stamp = {0, 0, 0};
  sim.Config().silentAfterUploadLines = 10;
  com.Connect();
  EXPECT_EQ(UploadLines().size(), 10u);
  EXPECT_EQ(rig.errors.Messages, (std::vector<std::string>{kUploadFailedMessage}));
  EXPECT_EQ(rig.actions.Shows, 1);
  ExpectClosed();
}

TEST_F(Connecting, PortLostDuringTheUploadIsAConnectionFailure) {
  sim.Config().stamp = {0, 0, 0};
  // The upload lets messages run once a line; the port goes away at the fifth.
  rig.loop.SetAction([&] {
    if (Sent("QVATU") == 5) sim.Config().portGone = true;
  });
  com.Connect();
  EXPECT_EQ(rig.actions.Shows, 1);
  ExpectConnectFailed("WriteFile function failed (win error code: 5)");
}

TEST_F(Connecting, KeepAliveMissesAgainstTheEmulator) {
  com.Connect();
  ExpectOnline();
  sim.Config().missKeepAlives = 1;
  rig.loop.RunFor(2000);
  EXPECT_TRUE(port.Connected());
  EXPECT_EQ(com.AliveMisses, 0);

  sim.Config().missKeepAlives = 2;
  rig.loop.RunFor(2000);
  EXPECT_TRUE(rig.errors.Messages.empty());
  ExpectClosed();
}

TEST_F(Connecting, PortVanishingWhileIdleIsReportedOnce) {
  com.Connect();
  ExpectOnline();
  sim.Config().portGone = true;
  rig.loop.RunFor(5000);
  EXPECT_EQ(rig.errors.Messages,
            (std::vector<std::string>{"WriteFile function failed (win error code: 5)"}));
  ExpectClosed();
}

TEST_F(Connecting, ReconnectAfterAClosedLinkStartsInTextMode) {
  com.Connect();
  ExpectOnline();
  com.Disconnect();
  EXPECT_FALSE(port.Rts());
  EXPECT_EQ(sim.Mode(), qvsim::SimMode::Text);
  com.Connect();
  ExpectOnline();
  EXPECT_EQ(port.Opens(), 2);
}

// Upload edge cases with images of our own and odd query replies.
std::vector<std::uint8_t> Image(std::size_t size, std::array<std::uint8_t, 3> stamp) {
  std::vector<std::uint8_t> img(size, 0xA5);
  img[0] = img[1] = 0;
  img[2] = static_cast<std::uint8_t>(size & 0xFF);
  img[3] = static_cast<std::uint8_t>(size >> 8);
  img[19] = stamp[0];
  img[20] = stamp[1];
  img[21] = stamp[2];
  return img;
}

TEST(UploadImages, SizeMultipleOfSixteenEndsWithAFullLine) {
  const auto img = Image(64, {0x01, 0x02, 0x03});
  SimLink s(Qv2000({0, 0, 0}), img);
  s.OpenPort();
  EXPECT_EQ(s.com.UploadFirmware(), 0);
  const auto lines = s.UploadLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines.back().substr(0, 9), "QVATU8030");
  EXPECT_EQ(lines.back().size(), 9u + 32u);
  EXPECT_EQ(s.rig.actions.Progress, (std::vector<int>{16, 32, 48, 64, 64}));
  EXPECT_FALSE(s.rig.actions.Shown);
  // Mode change after the upload lines makes the emulator judge the image.
  s.port.WriteStr("QVAT%\r");
  EXPECT_EQ(s.sim.Upload(), UploadStatus::Good);
  EXPECT_EQ(s.sim.Stamp(), (std::array<std::uint8_t, 3>{0x01, 0x02, 0x03}));
}

TEST(UploadImages, SizeLimits) {
  // Below the stamp's end there is nothing to compare; above 32 KB the line
  // addresses would not fit; both edges themselves are sent whole.
  const struct {
    std::size_t size;
    int result;
    std::size_t lines;
  } rows[] = {{21, TCom::kUploadFailed, 0},
              {22, 0, 2},
              {0x8000, 0, 0x800},
              {0x8001, TCom::kUploadFailed, 0}};
  for (const auto& r : rows) {
    std::vector<std::uint8_t> img(r.size, 0xA5);
    if (r.size >= 22) img = Image(r.size, {0x10, 0x10, 0x04});
    SimLink s(Qv2000({0, 0, 0}), img);
    s.OpenPort();
    EXPECT_EQ(s.com.UploadFirmware(), r.result) << r.size;
    EXPECT_EQ(s.UploadLines().size(), r.lines) << r.size;
    if (r.result != 0) {
      EXPECT_TRUE(s.sim.TextCommands().empty()) << r.size;
      continue;
    }
    EXPECT_EQ(s.rig.actions.Progress.back(), static_cast<int>(r.size));
    s.port.WriteStr("QVAT%\r");
    EXPECT_EQ(s.sim.Upload(), UploadStatus::Good) << r.size;
  }
}

struct QueryCase {
  const char* name;
  std::string line;
  bool uploads;
};

class QueryReplies : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryReplies, StampDecidesTheUpload) {
  SimConfig config = Qv2000();
  config.queryLine = GetParam().line;
  SimLink s(config);
  s.OpenPort();
  EXPECT_EQ(s.com.UploadFirmware(), 0);
  EXPECT_EQ(s.Sent("QVATU") > 0, GetParam().uploads);
}

const std::string kPad38(38, '.');

INSTANTIATE_TEST_SUITE_P(Stamps, QueryReplies,
                         ::testing::Values(QueryCase{"Current", kPad38 + "101004", false},
                                           QueryCase{"CurrentWithTail", kPad38 + "101004 ok",
                                                     false},
                                           QueryCase{"NewerStamp", kPad38 + "101005", true},
                                           QueryCase{"ShortLine", kPad38, true},
                                           QueryCase{"Only38", std::string(38, '1'), true},
                                           QueryCase{"SecondFieldMissing", kPad38 + "1010", true},
                                           QueryCase{"NotHexadecimal", kPad38 + "1G1004", true},
                                           QueryCase{"ShiftedByOne", kPad38 + "x101004", true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FirmwareStamp, FieldsReadTheirLeadingHexDigits) {
  struct {
    std::string line;
    int high, low;
  } rows[] = {
      {kPad38 + "101004", 0x1010, 0x04},
      {kPad38 + "abCD", 0xABCD, 0},
      {kPad38 + "10G0ff", 0x10, 0xFF},
      {kPad38 + "G01004", 0, 0x04},
      {kPad38 + "1", 1, 0},
      {std::string(20, '1'), 0, 0},
      {"", 0, 0},
      {kPad38 + "1010041234", 0x1010, 0x04},
  };
  for (const auto& r : rows) {
    const FirmwareStamp s = ParseFirmwareStamp(r.line);
    EXPECT_EQ(s.high, r.high) << r.line;
    EXPECT_EQ(s.low, r.low) << r.line;
  }
}

TEST(FirmwareImage, CarriedImageHeader) {
  const auto img = CarriedFirmware();
  ASSERT_EQ(img.size(), 1428u);
  EXPECT_EQ(img[0] | img[1] << 8, 0) << "checksum stored as 0";
  EXPECT_EQ(img[2] | img[3] << 8, 1428) << "length stored as the whole size";
  EXPECT_EQ(std::string(img.begin() + 4, img.begin() + 14).size(), 10u);
  EXPECT_EQ(img[14], 0xFF);
  EXPECT_EQ(img[15], 0xFF);
  EXPECT_EQ(img[16] | img[17] << 8, 0x8030);
  EXPECT_EQ(img[18], 0x00);
  EXPECT_EQ(img[19], 0x10);
  EXPECT_EQ(img[20], 0x10);
  EXPECT_EQ(img[21], 0x04);
  for (int i = 22; i < 32; ++i) EXPECT_EQ(img[i], 0xFF) << i;
  for (int e = 0; e < 5; ++e) {
    EXPECT_EQ(img[32 + 3 * e], 0x32);
    EXPECT_EQ(img[33 + 3 * e], 0xFF);
    EXPECT_EQ(img[34 + 3 * e], 0xFF);
  }
  EXPECT_EQ(img[47], 0xFF);
}

TEST(FirmwareImage, PatchSetsLengthAndChecksumOnACopy) {
  const auto img = CarriedFirmware();
  const auto patched = PatchFirmwareImage(img);
  ASSERT_EQ(patched.size(), img.size());
  EXPECT_EQ(patched[2], 0x90);
  EXPECT_EQ(patched[3], 0x05);
  unsigned sum = 0;
  for (std::size_t i = 2; i < patched.size(); ++i) sum += patched[i];
  EXPECT_EQ(patched[0] | patched[1] << 8, static_cast<int>(sum & 0xFFFF));
  EXPECT_TRUE(std::equal(img.begin() + 4, img.end(), patched.begin() + 4));
  EXPECT_EQ(img[2] | img[3] << 8, 1428) << "the resource is untouched";
}

TEST(FirmwareImage, ChecksumWrapsAtSixteenBits) {
  std::vector<std::uint8_t> img(600, 0xFF);  // 598 * 255 > 65535
  const auto patched = PatchFirmwareImage(img);
  unsigned sum = 0;
  for (std::size_t i = 2; i < patched.size(); ++i) sum += patched[i];
  EXPECT_EQ(patched[0] | patched[1] << 8, static_cast<int>(sum % 65536));
}

TEST(FirmwareImage, UploadLines) {
  const auto img = PatchFirmwareImage(CarriedFirmware());
  EXPECT_EQ(FirmwareUploadLine(img, 0).substr(0, 17),
            "QVATU8000" + qv::Hex2(img[0]) + qv::Hex2(img[1]) + "9005");
  const std::string last = FirmwareUploadLine(img, 1424);
  EXPECT_EQ(last, "QVATU8590" + qv::Hex2(img[1424]) + qv::Hex2(img[1425]) + qv::Hex2(img[1426]) +
                      qv::Hex2(img[1427]));
  EXPECT_EQ(FirmwareUploadLine(img, 1440), "QVATU85A0");
  EXPECT_EQ(FirmwareUploadLine(img, 16).size(), 9u + 32u);
}

}  // namespace
}  // namespace kestrel
