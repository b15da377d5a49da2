// The Qt port's request for low latency, and the link over it against a
// programmer behind a slow adapter, on the emulator's pseudo-terminal in real
// time.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "link/QvCommands.h"
#include "link/TCom.h"
#include "qtlink/QtSerialPort.h"
#include "qtplatform/QtClock.h"
#include "qtplatform/QtEventPump.h"
#include "qtplatform/QtTimer.h"
#include "qvsim/PtyServer.h"
#include "resources/Resources.h"
#include "support/LinkFakes.h"

namespace kestrel {
namespace {

TEST(QtSerialPortOnPty, RefusedLowLatencyIsNoFailure) {
  qvsim::PtyServer server(qvsim::SimConfig{}, /*pace=*/false);
  ASSERT_TRUE(server.Open());
  server.Start();
  QtSerialPort port;
  port.SetPort(server.Path());
  ASSERT_NO_THROW(port.Open());
  EXPECT_TRUE(port.Connected());
  EXPECT_FALSE(port.LowLatency()) << "a pseudo-terminal has no such setting";
  // The refusal leaves no error behind for the next calls.
  EXPECT_EQ(port.ReadByte(20), -1);
  port.WriteStr("QVAT\r");
  EXPECT_EQ(port.ReadByte(1000), '>');
  port.Close();
  server.Stop();
}

// Replies 20 ms late, as behind a USB serial adapter at its default timer.
TEST(LateProgrammerOnPty, ConnectIdentifiesItAndGoesOnline) {
  qvsim::SimConfig config;
  config.model = "QV2000 V1.0";
  config.stamp = {0x10, 0x10, 0x04};  // the carried firmware: no upload
  config.replyLatencyMs = 20;
  qvsim::PtyServer server(config, /*pace=*/true);
  ASSERT_TRUE(server.Open());
  server.Start();

  QtSerialPort port;
  QtTimer tim1;
  QtClock clock;
  QtEventPump pump;
  RecordingLinkView view;
  RecordingProgress actions;
  RecordingErrors errors;
  TCom com(port, tim1, clock, pump, view, actions, errors, resources::Find("QV2000LOAD"));
  view.PortName = server.Path();
  com.Connect();
  EXPECT_TRUE(errors.Messages.empty()) << errors.Messages.front();
  EXPECT_EQ(com.IdModel, "QV2000 V1.0");
  EXPECT_TRUE(com.IsQv2000);
  EXPECT_EQ(view.QvPane, "QV2000 V1.0 * Quorvalis Systems *  Serial: 00001234");
  std::string reply;
  const qv::Command k = qv::CardStatus();
  EXPECT_EQ(com.SendCommand(k.text, reply, k.wait), 1);
  EXPECT_EQ(reply, "0");
  server.WithSim([](qvsim::QvSim& s) {
    EXPECT_EQ(s.Mode(), qvsim::SimMode::Binary);
    EXPECT_EQ(std::count(s.TextCommands().begin(), s.TextCommands().end(), "QVATQ"), 1);
    return 0;
  });
  com.Disconnect();
  server.Stop();
}

}  // namespace
}  // namespace kestrel
