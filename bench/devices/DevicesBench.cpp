// Time of showing a memory in its grid and of setting a card type up. "Core"
// runs against a window without widgets; "Window" against the main window
// itself (offscreen), where a shown buffer also reaches the hex grid views,
// and "Painted" adds painting the cells in view.

#include <benchmark/benchmark.h>

#include "devices/TDevices.h"
#include "support/FakeDeviceWindow.h"
#include "support/RecordingBoxes.h"

#if KESTREL_BENCH_QT
#include <QApplication>

#include "config/QtBoxes.h"
#include "mainwindow/HexGrid.h"
#include "mainwindow/MainDeviceWindow.h"
#include "mainwindow/TMain.h"
#endif

namespace kestrel {
namespace {

struct CoreRig {
  FakeDeviceWindow window;
  RecordingBoxes boxes;
  MainState main;
  TDevices devices{window, boxes, main};
  explicit CoreRig(int code) {
    main.Device = code;
    devices.SetupDevice();
    // The fake's call log would grow with every shown buffer.
    for (GridId g : {GridId::pGrid, GridId::dGrid, GridId::eGrid}) {
      window.Grid(g).SetObserver(nullptr);
    }
  }
};

#if KESTREL_BENCH_QT
// The main window's own check boxes; the dialog's are not needed here.
struct WindowBoxes : QtBoxes {
  explicit WindowBoxes(TMain& m) {
    for (auto [box, widget] : m.NamedBoxes()) Bind(box, widget);
  }
};

struct WindowRig {
  TMain window;
  WindowBoxes boxes{window};
  MainDeviceWindow deviceWindow{window, boxes};
  TDevices devices{deviceWindow, boxes, window.State};
  explicit WindowRig(int code) {
    window.State.Device = code;
    window.show();
    devices.SetupDevice();
    QApplication::processEvents();
  }
};

// The page that holds a grid must be in front for its cells to be painted.
void ShowPageOf(WindowRig& rig, GridId grid) {
  rig.deviceWindow.SetActivePage(grid == GridId::eGrid ? PageId::Pg2 : PageId::Pg1);
  QApplication::processEvents();
}

HexGrid* ViewOf(WindowRig& rig, GridId grid) {
  return grid == GridId::pGrid   ? rig.window.pGrid
         : grid == GridId::dGrid ? rig.window.dGrid
                                 : rig.window.eGrid;
}

#endif

void ShowBufferCore(benchmark::State& state, int code, GridId grid) {
  CoreRig rig(code);
  const TBufArray& buf = grid == GridId::dGrid ? rig.devices.DataBuf : rig.devices.EepBuf;
  for (auto _ : state) {
    rig.devices.ShowBuffer(buf, grid, glBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buf.size()));
}

void SetupDeviceCore(benchmark::State& state, int code) {
  CoreRig rig(code);
  for (auto _ : state) {
    rig.window.Log.clear();
    rig.devices.SetupDevice();
    benchmark::ClobberMemory();
  }
}

BENCHMARK_CAPTURE(ShowBufferCore, DataEeprom64_Card10, 10, GridId::dGrid);
BENCHMARK_CAPTURE(ShowBufferCore, Eeprom32768_Card25, 25, GridId::eGrid)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SetupDeviceCore, Card10, 10)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SetupDeviceCore, Card25, 25)->Unit(benchmark::kMicrosecond);

#if KESTREL_BENCH_QT
void ShowBufferWindow(benchmark::State& state, int code, GridId grid, bool paint) {
  WindowRig rig(code);
  ShowPageOf(rig, grid);
  const TBufArray& buf = grid == GridId::dGrid ? rig.devices.DataBuf : rig.devices.EepBuf;
  HexGrid* view = ViewOf(rig, grid);
  for (auto _ : state) {
    rig.devices.ShowBuffer(buf, grid, glBytes);
    if (paint) view->viewport()->repaint();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(buf.size()));
}

void SetupDeviceWindow(benchmark::State& state, int code) {
  WindowRig rig(code);
  for (auto _ : state) {
    rig.devices.SetupDevice();
    // Deferred work (the old menu rows are destroyed once the handler returns).
    QApplication::processEvents();
  }
}

BENCHMARK_CAPTURE(ShowBufferWindow, DataEeprom64_Card10, 10, GridId::dGrid, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShowBufferWindow, Eeprom32768_Card25, 25, GridId::eGrid, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShowBufferWindow, Painted_DataEeprom64_Card10, 10, GridId::dGrid, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ShowBufferWindow, Painted_Eeprom32768_Card25, 25, GridId::eGrid, true)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SetupDeviceWindow, Card10, 10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SetupDeviceWindow, Card25, 25)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace kestrel

int main(int argc, char** argv) {
#if KESTREL_BENCH_QT
  // The window benchmarks need no screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Only the figures: the offscreen platform's notes would drown them.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  QApplication app(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
