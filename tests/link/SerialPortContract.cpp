// What the link relies on of a serial port, for every implementation.

#include "SerialPortContract.h"

#include "link/EComPort.h"

namespace kestrel {
namespace {

std::string ReadAll(ISerialPort& port, int timeoutMs) {
  std::string got;
  for (int c; (c = port.ReadByte(timeoutMs)) >= 0;) got += static_cast<char>(c);
  return got;
}

}  // namespace

TEST_P(SerialPortContract, NameAndSpeedAreKept) {
  port().SetPort(rig->GoodName());
  port().SetBaudRate(115200);
  EXPECT_EQ(port().Port(), rig->GoodName());
  EXPECT_EQ(port().BaudRate(), 115200);
  EXPECT_FALSE(port().Connected());
}

TEST_P(SerialPortContract, OpenRunsItsNotificationBeforeReturning) {
  int opens = 0;
  bool connectedInside = false;
  port().SetOnAfterOpen([&] {
    ++opens;
    connectedInside = port().Connected();
  });
  OpenGood();
  EXPECT_EQ(opens, 1);
  EXPECT_TRUE(connectedInside);
  EXPECT_TRUE(port().Connected());
  port().Open();
  EXPECT_EQ(opens, 1) << "opening an open port does nothing";
}

TEST_P(SerialPortContract, EmptyOrUnknownNameFailsWithCodeOne) {
  for (const std::string& name : {std::string(), rig->MissingName()}) {
    int opens = 0;
    port().SetOnAfterOpen([&] { ++opens; });
    port().SetPort(name);
    try {
      port().Open();
      ADD_FAILURE() << "opened '" << name << "'";
    } catch (const EComPort& e) {
      EXPECT_EQ(e.Code(), CE_OPEN_FAILED);
      EXPECT_EQ(std::string(e.what()).rfind("Unable to open com port (win error code: ", 0), 0u)
          << e.what();
    }
    EXPECT_FALSE(port().Connected());
    EXPECT_EQ(opens, 0);
  }
}

TEST_P(SerialPortContract, CloseNotifiesOnlyAnOpenPort) {
  int closes = 0;
  port().SetOnAfterClose([&] { ++closes; });
  port().Close();
  EXPECT_EQ(closes, 0);
  OpenGood();
  port().Close();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(port().Connected());
  port().Close();
  EXPECT_EQ(closes, 1);
}

TEST_P(SerialPortContract, WriteReachesTheProgrammerAndTheReplyComesAtOnce) {
  OpenGood();
  const auto t0 = rig->NowMs();
  port().WriteStr("QVAT\r");
  EXPECT_EQ(port().ReadByte(5000), '>');
  // The read returns when the byte is there, far inside its timeout.
  EXPECT_LT(rig->NowMs() - t0, 2500);
}

TEST_P(SerialPortContract, ReadWithoutByteWaitsItsTimeout) {
  OpenGood();
  const auto t0 = rig->NowMs();
  EXPECT_EQ(port().ReadByte(120), -1);
  const auto waited = rig->NowMs() - t0;
  EXPECT_GE(waited, 110);
  EXPECT_LT(waited, 5000);
  EXPECT_EQ(port().ReadByte(0), -1);
}

TEST_P(SerialPortContract, ByteAlreadyReceivedNeedsNoWait) {
  OpenGood();
  port().WriteStr("QVAT\r");
  rig->Settle();
  EXPECT_EQ(port().ReadByte(0), '>');
}

TEST_P(SerialPortContract, ReadsComeByteByByteInOrder) {
  OpenGood();
  port().WriteStr("QVAT!V#\r");
  EXPECT_EQ(ReadAll(port(), 300),
            "QV2000 Smartcard Programmer\r\nQuorvalis Systems\r\n00001234\r\n");
}

TEST_P(SerialPortContract, ClearBuffersDiscardsWhatCameIn) {
  OpenGood();
  port().WriteStr("QVAT!V#\r");
  rig->Settle();
  port().ClearBuffers();
  EXPECT_EQ(port().ReadByte(100), -1);
  port().WriteStr("QVAT\r");
  EXPECT_EQ(port().ReadByte(1000), '>') << "still usable after clearing";
}

TEST_P(SerialPortContract, LineIsEightBitClean) {
  OpenGood();
  // No translation of CR, no flow-control characters, no stripping of bit 7.
  port().WriteStr("QVAT\x11\x13\xE9\x7F\r");
  rig->Settle();
  port().WriteStr("QVAT%\r@D\r\n\x11\xFF");  // display text with line and flow bytes
  EXPECT_EQ(port().ReadByte(1000), '?');
  EXPECT_EQ(ReadAll(port(), 300), std::string("\r\n\0", 3)) << "reply, then the count 0";
  rig->WithSim([](qvsim::QvSim& sim) {
    ASSERT_FALSE(sim.TextCommands().empty());
    EXPECT_EQ(sim.TextCommands()[0], "QVAT\xE9\x7F")
        << "bytes below 32 are dropped by the emulator";
    EXPECT_EQ(sim.DisplayText(), "\r\n\x11\xFF");
  });
}

TEST_P(SerialPortContract, RtsAndAbortWorkWhileOpen) {
  OpenGood();
  EXPECT_NO_THROW(port().SetRts(true));
  EXPECT_NO_THROW(port().SetRts(false));
  EXPECT_NO_THROW(port().AbortAllAsync());
  EXPECT_TRUE(port().Connected());
}

TEST_P(SerialPortContract, VanishedDeviceGivesPortErrors) {
  OpenGood();
  rig->Vanish();
  int failures = 0;
  for (int i = 0; i < 3; ++i) {
    try {
      port().WriteStr("QVAT\r");
      port().ReadByte(200);
    } catch (const EComPort& e) {
      ++failures;
      EXPECT_TRUE(e.Code() == CE_WRITE_FAILED || e.Code() == CE_READ_FAILED) << e.what();
    }
  }
  EXPECT_EQ(failures, 3);
  int closes = 0;
  port().SetOnAfterClose([&] { ++closes; });
  EXPECT_NO_THROW(port().Close());
  EXPECT_FALSE(port().Connected());
  EXPECT_EQ(closes, 1);
}

}  // namespace kestrel
