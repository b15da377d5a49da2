// The serial-port contract on the Qt port, opened on the emulator's
// pseudo-terminal.

#include <QCoreApplication>
#include <chrono>
#include <thread>

#include "SerialPortContract.h"
#include "link/QtSerialPort.h"
#include "qvsim/PtyServer.h"

namespace kestrel {
namespace {

class PtyRig : public PortRig {
 public:
  PtyRig() : server_(qvsim::SimConfig{}, /*pace=*/false) {
    std::string error;
    if (!server_.Open(&error)) throw std::runtime_error(error);
    server_.Start();
  }
  ~PtyRig() override {
    port_.Close();
    server_.Stop();
  }
  ISerialPort& Port() override { return port_; }
  std::string GoodName() override { return server_.Path(); }
  std::string MissingName() override { return "/dev/kestrel-no-such-port"; }
  std::int64_t NowMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  void Settle() override { std::this_thread::sleep_for(std::chrono::milliseconds(100)); }
  void Vanish() override { server_.Vanish(); }
  void WithSim(const std::function<void(qvsim::QvSim&)>& f) override {
    server_.WithSim([&](qvsim::QvSim& sim) {
      f(sim);
      return 0;
    });
  }

 private:
  qvsim::PtyServer server_;
  QtSerialPort port_;
};

INSTANTIATE_TEST_SUITE_P(PseudoTerminal, SerialPortContract,
                         ::testing::Values(PortRigMaker{"QtSerialPort",
                                                        [] { return std::make_unique<PtyRig>(); }}),
                         RigName);

TEST(QtSerialPortOnPty, IsTakenForAPseudoTerminal) {
  qvsim::PtyServer server(qvsim::SimConfig{}, false);
  ASSERT_TRUE(server.Open());
  QtSerialPort port;
  port.SetPort(server.Path());
  port.Open();
  EXPECT_TRUE(port.IsPseudoTerminal());
}

}  // namespace
}  // namespace kestrel

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
