#include "workbench/MainCommands.h"

#include "devices/MemoryArea.h"
#include "devices/Types.h"
#include "workbench/FillMenu.h"
#include "workbench/IdEdit.h"
#include "workbench/RecentFiles.h"

namespace kestrel {

// Marks a command as running for as long as it runs.
class MainCommands::RunningScope {
 public:
  explicit RunningScope(bool& running) : running_(running) { running_ = true; }
  ~RunningScope() { running_ = false; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  bool& running_;
};

MainCommands::MainCommands(TDevices& devices, TFileIo& fileIo, MainState& main,
                           IDeviceWindow& window, ICommandWindow& commands, IFileDialogs& dialogs,
                           IOperationWindow& operations)
    : devices_(devices),
      fileIo_(fileIo),
      main_(main),
      window_(window),
      commands_(commands),
      dialogs_(dialogs),
      operations_(operations) {}

bool MainCommands::Busy() const { return running_ || fileIo_.Busy(); }

bool MainCommands::SlotShown(int Slot) const {
  return Slot >= 1 && Slot <= 3 && window_.ActionVisible(OpenAction(Slot));
}

void MainCommands::ActExecute(int Tag) {
  // An operation started from inside a load would work on buffers the load
  // is about to replace.
  if (Busy()) return;
  RunningScope running(running_);
  if (Tag >= akRead && Tag <= akProgram) operations_.SetActionKind(static_cast<TActionKind>(Tag));
  operations_.ShowModal();
}

void MainCommands::GridContextPopup(int GridTag) {
  main_.PopGrid = GridTag;
  const TFillMenu menu = FillMenuFor(GridTag, devices_.BlankWord);
  main_.FillValue = menu.Value;
  commands_.SetFillCaptions(menu.FillFFCaption, menu.Fill00Caption);
}

void MainCommands::PopFillClick(int ItemTag) {
  const std::uint16_t value = FillItemValue(ItemTag, main_.FillValue);
  // The popup grid's Tag is its GridId; the PIC data grid has a fill menu
  // though no slot of its own.
  const MemoryArea* area = GridArea(main_.Device, static_cast<GridId>(main_.PopGrid));
  if (area == nullptr) return;
  TDevices::FillBuffer(devices_.Buffer(area->Buffer), devices_.Top(area->Buffer), value);
  devices_.ShowArea(*area);
  window_.SetLabelCaption(area->FileLabel, "");
}

char32_t MainCommands::eCfgKeyPress(char32_t Key) const { return IdEditKey(Key); }

void MainCommands::eCfgExit(int Tag, const std::string& Text) {
  if (Tag < 0 || static_cast<std::size_t>(Tag) >= devices_.CfgIds.size()) return;
  devices_.CfgIds[static_cast<std::size_t>(Tag)] = IdEditValue(Text);
  devices_.ShowCardConfig();
}

void MainCommands::ActOpenClick(int Slot) {
  if (Busy() || !SlotShown(Slot)) return;
  RunningScope running(running_);
  const auto s = static_cast<std::size_t>(Slot);
  main_.CurSlot = Slot;
  OpDlg.Title = commands_.ActionCaption(OpenAction(Slot));
  OpDlg.FileName = main_.OpenFile[s];
  OpDlg.InitialDir = FolderPart(main_.OpenFile[s]);
  // A stored index the list does not have shows the first filter.
  const int filter = main_.OpenFilter[s];
  OpDlg.FilterIndex = filter >= 1 && filter <= static_cast<int>(OpDlg.Filters.size()) ? filter : 1;
  if (!dialogs_.Execute(OpDlg)) return;

  const std::string name = OpDlg.FileName;
  main_.OpenFile[s] = name;
  main_.LastFile[s] = name;
  main_.OpenFilter[s] = OpDlg.FilterIndex;
  if (!fileIo_.LoadFile(name, Slot)) return;
  MoveNameToTop(main_.RecentFiles[s], name);
}

bool MainCommands::MayWrite(const std::string& FileName, int FilterIndex) {
  // The dialog asked about the name as typed; the name written may differ.
  const std::string written = SaveFileName(FileName, FilterIndex);
  if (written == FileName || !FileExists(written)) return true;
  return dialogs_.ConfirmOverwrite(written);
}

void MainCommands::ActSaveExecute(int Slot) {
  if (Busy() || !SlotShown(Slot)) return;
  RunningScope running(running_);
  const auto s = static_cast<std::size_t>(Slot);
  main_.CurSlot = Slot;
  SaveDlg.Title = commands_.ActionCaption(SaveAction(Slot));
  if (main_.LastFile[s].empty()) {
    SaveDlg.FileName.clear();
    SaveDlg.InitialDir = main_.ExePath;
  } else {
    SaveDlg.FileName = main_.LastFile[s];
    SaveDlg.InitialDir = FolderPart(main_.LastFile[s]);
  }
  // The filter index stays as the dialog was last left.
  if (!dialogs_.Execute(SaveDlg)) return;
  const std::string name = SaveDlg.FileName;
  if (!MayWrite(name, SaveDlg.FilterIndex)) return;

  main_.LastFile[s] = name;
  fileIo_.SaveFile(name, Slot, SaveDlg.FilterIndex);
}

void MainCommands::FastOpenExecute() {
  if (Busy()) return;
  RunningScope running(running_);
  // Copies: a load lets window messages run.
  const std::array<std::string, 4> files = main_.OpenFile;
  if (!FileExists(files[1])) return;
  if (SlotShown(3) && FileExists(files[3])) fileIo_.LoadFile(files[3], 3);
  if (SlotShown(2) && FileExists(files[2])) fileIo_.LoadFile(files[2], 2);
  // Last, so an AVR program file's data bytes win over the slot 2 file.
  fileIo_.LoadFile(files[1], 1);
}

void MainCommands::BuildRecentMenu(int Slot) {
  // While a command runs the menu offers nothing to choose.
  if (Busy() || Slot < 1 || Slot > 3) {
    commands_.SetRecentMenu({});
    return;
  }
  main_.CurSlot = Slot;
  commands_.SetRecentMenu(RecentMenuItems(main_.RecentFiles[static_cast<std::size_t>(Slot)]));
}

void MainCommands::PopFilesClick(const std::string& Caption) {
  if (Busy()) return;
  const int slot = main_.CurSlot;
  const std::optional<TRecentChoice> choice = RecentChoiceOf(Caption);
  if (!choice || slot < 1 || slot > 3) return;
  RunningScope running(running_);
  const auto s = static_cast<std::size_t>(slot);
  // The entry moves up before the load, whatever the load's outcome.
  MoveEntryToTop(main_.RecentFiles[s], choice->Entry);
  main_.LastFile[s] = choice->Name;
  main_.OpenFile[s] = choice->Name;
  fileIo_.LoadFile(choice->Name, slot);
}

}  // namespace kestrel
