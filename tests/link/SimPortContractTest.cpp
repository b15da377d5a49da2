// The serial-port contract on the emulator's in-process port.

#include "SerialPortContract.h"
#include "qvsim/SimPort.h"
#include "qvsim/VirtualClock.h"

namespace kestrel {
namespace {

class SimPortRig : public PortRig {
 public:
  ISerialPort& Port() override { return port_; }
  std::string GoodName() override { return qvsim::SimPort::kDefaultName; }
  std::string MissingName() override { return "COM9"; }
  std::int64_t NowMs() override { return clock_.NowMs(); }
  void Settle() override {}
  void Vanish() override { sim_.Config().portGone = true; }
  void WithSim(const std::function<void(qvsim::QvSim&)>& f) override { f(sim_); }

 private:
  qvsim::QvSim sim_;
  qvsim::VirtualClock clock_;
  qvsim::SimPort port_{sim_, clock_};
};

INSTANTIATE_TEST_SUITE_P(InProcess, SerialPortContract,
                         ::testing::Values(PortRigMaker{
                             "SimPort", [] { return std::make_unique<SimPortRig>(); }}),
                         RigName);

}  // namespace
}  // namespace kestrel
