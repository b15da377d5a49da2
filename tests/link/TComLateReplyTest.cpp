// Connect against a programmer whose replies come late, as behind a USB serial
// adapter's latency timer, on the virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LinkRig.h"
#include "link/QvCommands.h"
#include "qvsim/QvSim.h"
#include "qvsim/SimPort.h"

namespace kestrel {
namespace {

using qvsim::QvSim;
using qvsim::SimConfig;
using qvsim::SimPort;

SimConfig LateQv2000(int latencyMs) {
  SimConfig c;
  c.model = "QV2000 V1.0";
  c.info = "Quorvalis Systems";
  c.serial = "00001234";
  c.stamp = {0x10, 0x10, 0x04};  // runs the carried firmware: no upload
  c.replyLatencyMs = latencyMs;
  return c;
}

struct LateLink {
  explicit LateLink(int latencyMs)
      : sim(LateQv2000(latencyMs)), port(sim, rig.clock), link(rig, port), com(link.com) {
    rig.view.PortName = SimPort::kDefaultName;
  }
  LinkRig rig;
  QvSim sim;
  SimPort port;
  LinkRig::Link link;
  TCom& com;
};

// Polls the first prompt check needs when every reply is latencyMs late: a
// poll's read takes what has come by the end of its 15 ms, else the next poll
// is sent and its read may take the earlier prompt.
int PollsToSeeAPrompt(int latencyMs) { return std::max(1, (latencyMs + 14) / 15); }

TEST(LateProgrammer, IdentifiesAndGoesOnlineAtEveryLatency) {
  for (int latency : {0, 1, 14, 15, 16, 20, 29, 30, 44}) {
    SCOPED_TRACE("reply latency " + std::to_string(latency) + " ms");
    LateLink l(latency);
    l.com.Connect();
    EXPECT_TRUE(l.rig.errors.Messages.empty()) << l.rig.errors.Messages.front();
    EXPECT_EQ(l.com.IdModel, "QV2000 V1.0");
    EXPECT_EQ(l.com.IdInfo, "Quorvalis Systems");
    EXPECT_EQ(l.com.IdSerial, "00001234");
    EXPECT_TRUE(l.com.IsQv2000);
    EXPECT_EQ(l.rig.view.QvPane, "QV2000 V1.0 * Quorvalis Systems *  Serial: 00001234");
    EXPECT_EQ(l.sim.Mode(), qvsim::SimMode::Binary);
    EXPECT_TRUE(l.com.Tim1.Enabled());

    // The traffic is as on time, with only the polls a late prompt costs: polls
    // until a prompt came, the identity, the firmware query, the check after it
    // (as many polls), the check before binary mode (one poll, answered by the
    // late prompt of the check before), binary mode.
    const int polls = PollsToSeeAPrompt(latency);
    std::vector<std::string> expected(static_cast<std::size_t>(polls), "QVAT");
    expected.push_back("QVAT!V#");
    expected.push_back("QVATQ");
    expected.insert(expected.end(), static_cast<std::size_t>(polls) + 1, "QVAT");
    expected.push_back("QVAT%");
    EXPECT_EQ(l.sim.TextCommands(), expected);

    // Online: a command and the keep-alive are answered in time.
    std::string reply;
    const qv::Command k = qv::CardStatus();
    EXPECT_EQ(l.com.SendCommand(k.text, reply, k.wait), 1);
    EXPECT_EQ(reply, "0");
    l.rig.loop.RunFor(2500);
    EXPECT_EQ(l.sim.KeepAlives(), 2);
    EXPECT_EQ(l.com.AliveMisses, 0);
    EXPECT_TRUE(l.port.Connected());
  }
}

}  // namespace
}  // namespace kestrel
