#pragma once

// One behavioural contract for every serial-port implementation, run with the
// emulator at the far end. Each implementation supplies a rig.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "link/ISerialPort.h"
#include "qvsim/QvSim.h"

namespace kestrel {

class PortRig {
 public:
  virtual ~PortRig() = default;
  virtual ISerialPort& Port() = 0;
  // A name that opens, and one that names no port of the machine.
  virtual std::string GoodName() = 0;
  virtual std::string MissingName() = 0;
  // Milliseconds on the clock the port's timeouts run on.
  virtual std::int64_t NowMs() = 0;
  // Lets bytes on their way arrive.
  virtual void Settle() = 0;
  // The device goes away under the open port.
  virtual void Vanish() = 0;
  virtual void WithSim(const std::function<void(qvsim::QvSim&)>& f) = 0;
};

struct PortRigMaker {
  std::string name;
  std::function<std::unique_ptr<PortRig>()> make;
};
inline void PrintTo(const PortRigMaker& m, std::ostream* os) { *os << m.name; }

class SerialPortContract : public ::testing::TestWithParam<PortRigMaker> {
 protected:
  void SetUp() override { rig = GetParam().make(); }
  void TearDown() override { rig.reset(); }
  ISerialPort& port() { return rig->Port(); }
  void OpenGood() {
    port().SetPort(rig->GoodName());
    port().SetBaudRate(115200);
    port().Open();
  }

  std::unique_ptr<PortRig> rig;
};

inline std::string RigName(const ::testing::TestParamInfo<PortRigMaker>& p) { return p.param.name; }

}  // namespace kestrel
