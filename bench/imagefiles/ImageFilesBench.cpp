// Load and save times of a full 64 KB image, as Intel HEX and as binary, on
// files on disk. The Intel HEX load runs with window messages processed before
// every line (the program's Qt pump, when built with Qt) and with a pump that
// does nothing; the ratio of the two is printed at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "devices/TDevices.h"
#include "imagefiles/TFileIo.h"
#include "support/FakeDeviceWindow.h"
#include "support/RecordingBoxes.h"

#if KESTREL_BENCH_QT
#include <QApplication>
#include <QWidget>

#include "qtplatform/QtEventPump.h"
#endif

namespace kestrel {
namespace {

namespace fs = std::filesystem;

class NoPump : public IEventPump {
 public:
  void ProcessMessages() override {}
};

class SilentDialogs : public IDialogs {
 public:
  void MessageBeep(unsigned) override {}
  int MessageBox(const std::string&, const std::string& text, MsgType, unsigned) override {
    std::fprintf(stderr, "unexpected box: %s\n", text.c_str());
    return mrCancel;
  }
};

fs::path BenchDir() {
  static const fs::path dir = [] {
    fs::path p = fs::temp_directory_path() / "kestrel-bench-imagefiles";
    fs::create_directories(p);
    return p;
  }();
  return dir;
}

// A 64 KB byte buffer with no two neighbouring values alike.
const TBufArray& FullImage() {
  static const TBufArray image = [] {
    TBufArray b(ImageSize);
    for (std::size_t i = 0; i < b.size(); ++i)
      b[i] = static_cast<std::uint16_t>((i * 37 + 11) & 0xFF);
    return b;
  }();
  return image;
}

struct Rig {
  FakeDeviceWindow window;
  RecordingBoxes boxes;
  MainState main;
  TDevices devices{window, boxes, main};
  SilentDialogs dialogs;
  TBufArray data = FullImage();
  TFileIo io;

  explicit Rig(IEventPump& pump) : io(devices, window, main, dialogs, pump) {
    main.Device = 25;
    devices.SetupDevice();
    io.SaveData = &data;
    io.SaveKind = glBytes;
  }
  // Writes the 64 KB image once as Intel HEX (4096 records) and as binary.
  std::string Write(const char* name, bool hex) {
    io.CurFile = (BenchDir() / name).string();
    int rc = hex ? io.SaveIntelHexFile() : io.SaveBinaryFile();
    if (rc != 0) std::fprintf(stderr, "save failed: %d\n", rc);
    return io.CurFile;
  }
};

void LoadHex(benchmark::State& state, IEventPump& pump) {
  Rig rig(pump);
  rig.io.CurFile = rig.Write("load.hex", true);
  for (auto _ : state) {
    int rc = rig.io.LoadIntelHexFile();
    if (rc != 0) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(rig.io.Image.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(ImageSize));
}

void BM_LoadHex64K_NoPump(benchmark::State& state) {
  NoPump pump;
  LoadHex(state, pump);
}
BENCHMARK(BM_LoadHex64K_NoPump)->Unit(benchmark::kMillisecond);

#if KESTREL_BENCH_QT
void BM_LoadHex64K_QtPump(benchmark::State& state) {
  // A shown window, so the pump has a window system to ask.
  QWidget window;
  window.resize(200, 100);
  window.show();
  QApplication::processEvents();
  QtEventPump pump;
  LoadHex(state, pump);
}
BENCHMARK(BM_LoadHex64K_QtPump)->Unit(benchmark::kMillisecond);
#endif

void BM_LoadBin64K(benchmark::State& state) {
  NoPump pump;
  Rig rig(pump);
  rig.io.CurFile = rig.Write("load.bin", false);
  for (auto _ : state) {
    if (rig.io.LoadBinaryFile() != 0) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(rig.io.Image.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(ImageSize));
}
BENCHMARK(BM_LoadBin64K)->Unit(benchmark::kMillisecond);

// Saves go through a temporary file that is flushed to the disk and renamed
// over the target, so they include the disk's flush time.
void BM_SaveHex64K(benchmark::State& state) {
  NoPump pump;
  Rig rig(pump);
  for (auto _ : state) rig.Write("save.hex", true);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(ImageSize));
}
BENCHMARK(BM_SaveHex64K)->Unit(benchmark::kMillisecond);

void BM_SaveBin64K(benchmark::State& state) {
  NoPump pump;
  Rig rig(pump);
  for (auto _ : state) rig.Write("save.bin", false);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(ImageSize));
}
BENCHMARK(BM_SaveBin64K)->Unit(benchmark::kMillisecond);

// Keeps the mean time of each run so the pump's share can be printed.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.iterations > 0)
        Times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> Times;
};

}  // namespace
}  // namespace kestrel

int main(int argc, char** argv) {
#if KESTREL_BENCH_QT
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
#endif
  benchmark::Initialize(&argc, argv);
  kestrel::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.Times;
  auto noPump = t.find("BM_LoadHex64K_NoPump");
  auto qtPump = t.find("BM_LoadHex64K_QtPump");
  if (noPump != t.end() && qtPump != t.end() && noPump->second > 0)
    std::printf("Intel HEX 64 KB load: %.3f ms with the Qt pump, %.3f ms without: ratio %.2f\n",
                qtPump->second, noPump->second, qtPump->second / noPump->second);
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(kestrel::BenchDir(), ec);
  return 0;
}
