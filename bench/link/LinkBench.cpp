// Time of "K" transactions and of a whole firmware upload through the Qt port,
// against the emulator on a pseudo-terminal at 115200 baud, each as a ratio to
// the time its bytes take on the line (as the emulator counted them).

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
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

namespace {

using namespace kestrel;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Rig {
  qvsim::PtyServer server{qvsim::SimConfig{}, /*pace=*/true};
  QtSerialPort port;
  QtTimer tim1;
  QtClock clock;
  QtEventPump pump;
  RecordingLinkView view;
  RecordingProgress actions;
  RecordingErrors errors;
  TCom com{port, tim1, clock, pump, view, actions, errors, resources::Find("QV2000LOAD")};

  double WireSeconds() {
    return server.WithSim([](qvsim::QvSim& s) { return s.WireTimeUs() / 1e6; });
  }
  void ResetCounters() {
    server.WithSim([](qvsim::QvSim& s) {
      s.ResetCounters();
      return 0;
    });
  }
};

void Report(const char* what, double measured, double wire) {
  std::printf("%-34s %9.3f s   wire %9.3f s   ratio %.3f\n", what, measured, wire, measured / wire);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Rig rig;
  std::string error;
  if (!rig.server.Open(&error)) {
    std::fprintf(stderr, "pseudo-terminal: %s\n", error.c_str());
    return 1;
  }
  std::printf("pseudo-terminal delay taken off the line schedule: %.1f us up, %.1f us down\n",
              rig.server.UpDelayUs(), rig.server.DownDelayUs());
  rig.server.Start();
  rig.port.SetPort(rig.server.Path());
  rig.port.SetBaudRate(TCom::kBaudRate);
  rig.port.Open();
  if (!rig.com.WaitPrompt()) {
    std::fprintf(stderr, "the emulator does not answer\n");
    return 1;
  }

  // The emulator runs older firmware, so the whole image goes.
  rig.ResetCounters();
  auto t0 = Clock::now();
  const int r = rig.com.UploadFirmware();
  const double upload = Seconds(Clock::now() - t0);
  if (r != 0) {
    std::fprintf(stderr, "upload failed: %d\n", r);
    return 1;
  }
  Report("firmware upload (1428 bytes)", upload, rig.WireSeconds());
  std::printf(
      "  (the link pauses 5 ms after each of its 90 lines, %.3f s in all, where a line\n"
      "   takes at most 3.6 ms on the wire, and polls for the prompt before each line)\n",
      90 * 0.005);

  rig.com.SendText(std::string("QVAT%") + TCom::CR);
  rig.clock.Sleep(200);
  rig.port.ClearBuffers();

  const qv::Command k = qv::CardStatus();
  std::string reply;
  for (int round = 1; round <= 3; ++round) {
    rig.ResetCounters();
    t0 = Clock::now();
    for (int i = 0; i < 2000; ++i) {
      if (rig.com.SendCommand(k.text, reply, k.wait) != 1) {
        std::fprintf(stderr, "K transaction %d failed\n", i);
        return 1;
      }
    }
    const double ks = Seconds(Clock::now() - t0);
    char label[64];
    std::snprintf(label, sizeof label, "2000 \"K\" transactions, round %d", round);
    Report(label, ks, rig.WireSeconds());
  }
  rig.com.Disconnect();
  rig.server.Stop();
  return 0;
}
