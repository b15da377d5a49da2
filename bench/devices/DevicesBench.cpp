// Time of showing a memory in its grid and of setting a card type up, against
// a window without widgets (the view's painting is not part of these figures).

#include <benchmark/benchmark.h>

#include "devices/TDevices.h"
#include "support/FakeDeviceWindow.h"
#include "support/RecordingBoxes.h"

namespace kestrel {
namespace {

struct Rig {
  FakeDeviceWindow window;
  RecordingBoxes boxes;
  TMainState main;
  TDevices devices{window, boxes, main};
  explicit Rig(int code) {
    main.Device = code;
    devices.SetupDevice();
    // The fake's call log would grow with every shown buffer.
    for (GridId g : {GridId::pGrid, GridId::dGrid, GridId::eGrid})
      window.Grid(g).SetObserver(nullptr);
  }
};

void BM_ShowBuffer_DataEeprom64(benchmark::State& state) {
  Rig rig(10);
  for (auto _ : state) {
    rig.devices.ShowBuffer(rig.devices.DataBuf, GridId::dGrid, glBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 64);
}
BENCHMARK(BM_ShowBuffer_DataEeprom64);

void BM_ShowBuffer_Eeprom32768(benchmark::State& state) {
  Rig rig(25);
  for (auto _ : state) {
    rig.devices.ShowBuffer(rig.devices.EepBuf, GridId::eGrid, glBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * 32768);
}
BENCHMARK(BM_ShowBuffer_Eeprom32768)->Unit(benchmark::kMicrosecond);

void BM_SetupDevice(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    rig.window.Log.clear();
    rig.devices.SetupDevice();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SetupDevice)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrel

BENCHMARK_MAIN();
