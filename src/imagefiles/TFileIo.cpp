#include "imagefiles/TFileIo.h"

#include <filesystem>
#include <system_error>

#include "common/SafeFileWriter.h"
#include "devices/MemoryArea.h"
#include "imagefiles/AvrObjectFile.h"
#include "imagefiles/BinaryFile.h"
#include "imagefiles/ByteSource.h"
#include "imagefiles/CrdFile.h"
#include "imagefiles/IntelHexFile.h"

namespace kestrel {

namespace {

// The safe replace, its failures as the readers' and writers' I/O errors.
void Replace(const std::string& path, const std::uint8_t* data, std::size_t size) {
  try {
    ReplaceFileContents(path, data, size);
  } catch (const std::system_error& e) {
    throw SystemIoError(e.code().value());
  }
}

constexpr const char* kHexExtensions = ".hex.h8.eep";
constexpr const char* kBinExtensions = ".bin";
constexpr const char* kObjExtensions = ".obj";
constexpr const char* kCrdExtensions = ".crd";
// Path delimiters and the drive colon, as file names are split everywhere.
constexpr const char* kPathDelimiters = "\\/:";

bool OccursIn(const std::string& ext, const char* list) {
  return !ext.empty() && std::string(list).find(ext) != std::string::npos;
}

// What the writers lay out for a file of this kind.
TGridLayout WriterLayout(FileKind kind) {
  switch (kind) {
    case FileKind::PicProgram:
      return glPicWords;
    case FileKind::AvrProgram:
      return glAvrWords;
    case FileKind::Bytes:
      break;
  }
  return glBytes;
}

std::uint8_t ImageAt(const StagingImage& image, std::size_t at) {
  return at < ImageSize ? image[at] : std::uint8_t{0xFF};
}

// The little-endian word at byte address at; elements past the image keep
// what they hold.
void TakeWord(const StagingImage& image, std::size_t at, std::uint16_t mask, std::uint16_t& into) {
  if (at + 1 < ImageSize)
    into = static_cast<std::uint16_t>((image[at] | (image[at + 1] << 8)) & mask);
}

}  // namespace

std::string LowerExtension(const std::string& FileName) {
  std::size_t dot = FileName.rfind('.');
  if (dot == std::string::npos) return {};
  std::size_t delim = FileName.find_last_of(kPathDelimiters);
  if (delim != std::string::npos && delim > dot) return {};
  std::string ext = FileName.substr(dot);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

std::string SaveFileName(const std::string& FileName, int FilterIndex) {
  if (!LowerExtension(FileName).empty()) return FileName;
  if (FilterIndex == 1) return FileName + ".hex";
  if (FilterIndex == 2) return FileName + ".bin";
  return FileName;
}

std::string FolderPart(const std::string& FileName) {
  std::size_t delim = FileName.find_last_of(kPathDelimiters);
  return delim == std::string::npos ? std::string() : FileName.substr(0, delim + 1);
}

bool FileExists(const std::string& FileName) {
  if (FileName.empty()) return false;
  std::error_code ec;
  const auto status = std::filesystem::status(std::filesystem::path(FileName), ec);
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

// Marks a load or save as running; a second one while it runs does nothing.
class TFileIo::BusyScope {
 public:
  explicit BusyScope(TFileIo& io) : io_(io), entered_(!io.busy_) { io_.busy_ = true; }
  ~BusyScope() {
    if (entered_) io_.busy_ = false;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  bool Entered() const { return entered_; }

 private:
  TFileIo& io_;
  bool entered_;
};

TFileIo::TFileIo(TDevices& devices, IDeviceWindow& window, const MainState& main, IDialogs& dialogs,
                 IEventPump& pump)
    : devices_(devices), window_(window), main_(main), dialogs_(dialogs), pump_(pump) {
  Image.fill(0xFF);
}

void TFileIo::ShowError(const std::string& Msg) {
  dialogs_.MessageBeep(MB_ICONEXCLAMATION);
  dialogs_.MessageBox("Error", Msg, MsgType::mtError, mbCancel);
}

void TFileIo::ReportLoadError(int Code) {
  if (Code <= 256) return;
  auto frame = [this](const std::string& kind, const std::string& text, bool withLine) {
    std::string msg = "File: " + CurFile + "\r\r" + kind;
    if (withLine) msg += ", Line #" + std::to_string(LineNo) + "\r" + CurLine;
    return msg + "\r(" + text + ")";
  };
  if (Code >= 260 && Code <= 279) {
    std::string text;
    switch (Code) {
      case rcHexIllegalChar:
        text = "Illegal character";
        break;
      case rcHexWrongLength:
        text = "Wrong length";
        break;
      case rcHexWrongChecksum:
        text = "Wrong checksum";
        break;
      case rcHexRecordTooLong:
        text = "Record too long";
        break;
      case rcHexBeyondImage:
        text = "Data beyond address FFFF";
        break;
      default:
        break;
    }
    ShowError(frame("Error in Hexfile", text, true));
  } else if (Code == rcFileType) {
    ShowError("File type error!");
  } else if (Code == rcCrdLineTooLong) {
    ShowError(frame("Error in CRD file", "More than 256 bytes", true));
  } else if (Code == rcCrdBeyondImage) {
    ShowError(frame("Error in CRD file", "Data beyond address FFFF", true));
  } else if (Code == rcObjBadRecordLength) {
    ShowError(frame("Error in object file", "Wrong record length", false));
  } else if (Code == rcObjBeyondImage) {
    ShowError(frame("Error in object file", "Word address beyond 7FFF", false));
  }
}

ReaderContext TFileIo::Context(IEventPump* pump) {
  return ReaderContext{Image, CurLine, LineNo, *this, pump};
}

int TFileIo::DoLoadIntelHex() {
  FileSource file(CurFile);
  ReaderContext ctx = Context(&pump_);
  return ReadIntelHex(file, ctx);
}

int TFileIo::DoLoadBinary() {
  FileSource file(CurFile);
  ReaderContext ctx = Context(nullptr);
  return ReadBinary(file, ctx);
}

int TFileIo::DoLoadAvrObject() {
  FileSource file(CurFile);
  ReaderContext ctx = Context(nullptr);
  return ReadAvrObject(file, ctx);
}

int TFileIo::DoLoadCrd() {
  std::vector<std::string> patterns;
  const int rc = ShowingIoErrors(*this, [&] {
    patterns = CrdPatternList(main_.CrdFile);
    return rcOk;
  });
  // An unreadable pattern file ends the load before the dump is opened.
  if (rc != rcOk) return rc;
  FileSource file(CurFile);
  ReaderContext ctx = Context(nullptr);
  return ReadCrd(file, patterns, ctx);
}

ImageSaveInput TFileIo::SaveInput() const {
  static const TBufArray kEmpty;
  return ImageSaveInput{SaveData != nullptr ? *SaveData : kEmpty, SaveKind, devices_.CfgIds,
                        devices_.CfgWord, devices_.DataBuf};
}

int TFileIo::DoSaveIntelHex() {
  return ShowingIoErrors(*this, [&] {
    std::string text = IntelHexText(SaveInput());
    Replace(CurFile, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return rcOk;
  });
}

int TFileIo::DoSaveBinary() {
  // The configuration word goes out as the tab shows it now.
  if (SaveKind == glPicWords) devices_.ReadCardConfig();
  std::size_t length = LayOutBinary(SaveInput(), Image);
  return ShowingIoErrors(*this, [&] {
    Replace(CurFile, Image.data(), length);
    return rcOk;
  });
}

int TFileIo::Guarded(int (TFileIo::*body)()) {
  BusyScope busy(*this);
  return busy.Entered() ? (this->*body)() : rcBusy;
}

int TFileIo::LoadIntelHexFile() { return Guarded(&TFileIo::DoLoadIntelHex); }

int TFileIo::LoadBinaryFile() { return Guarded(&TFileIo::DoLoadBinary); }

int TFileIo::SaveIntelHexFile() { return Guarded(&TFileIo::DoSaveIntelHex); }

int TFileIo::SaveBinaryFile() { return Guarded(&TFileIo::DoSaveBinary); }

bool TFileIo::ForSlot(int Slot, const std::function<bool(const MemoryArea& area)>& body) {
  BusyScope busy(*this);
  if (!busy.Entered()) return false;
  const MemoryArea* area = SlotArea(devices_.Device(), Slot);
  if (area == nullptr) return false;
  return body(*area);
}

bool TFileIo::LoadFile(const std::string& FileName, int Slot) {
  return ForSlot(Slot, [&](const MemoryArea& area) {
    CurFile = FileName;
    std::string ext = LowerExtension(FileName);
    int code = rcFileType;
    if (OccursIn(ext, kHexExtensions)) code = DoLoadIntelHex();
    if (OccursIn(ext, kBinExtensions)) code = DoLoadBinary();
    if (OccursIn(ext, kObjExtensions)) code = DoLoadAvrObject();
    if (OccursIn(ext, kCrdExtensions)) code = DoLoadCrd();
    if (code != rcOk) {
      ReportLoadError(code);
      return false;
    }
    MoveImage(area);
    return true;
  });
}

void TFileIo::MoveImage(const MemoryArea& area) {
  TDevices& d = devices_;
  TBufArray& buffer = d.Buffer(area.Buffer);
  switch (area.Kind) {
    case FileKind::PicProgram:
      for (std::size_t w = 0; w < buffer.size(); ++w) TakeWord(Image, 2 * w, 0x3FFF, buffer[w]);
      d.ShowArea(area);
      for (std::size_t i = 0; i < d.DataBuf.size(); ++i)
        if (PicDataAddress + 2 * i < ImageSize) d.DataBuf[i] = Image[PicDataAddress + 2 * i];
      d.ShowGrid(GridId::dGrid);
      for (std::size_t k = 0; k < 4 && k < d.CfgIds.size(); ++k)
        TakeWord(Image, PicIdAddress + 2 * k, 0x3FFF, d.CfgIds[k]);
      TakeWord(Image, PicCfgAddress, 0x3FFF, d.CfgWord);
      d.ShowCardConfig();
      break;
    case FileKind::AvrProgram: {
      for (std::size_t w = 0; w < buffer.size(); ++w) TakeWord(Image, 2 * w, 0xFFFF, buffer[w]);
      // A data EEPROM image may follow the program; only bytes other than $FF
      // are taken from it.
      bool dataTaken = false;
      const std::int32_t top = d.Top(area.Buffer);
      const std::size_t dataStart = 2 * (static_cast<std::size_t>(top < 0 ? -1 : top) + 1);
      for (std::size_t i = 0; i < d.DataBuf.size(); ++i) {
        std::uint8_t b = ImageAt(Image, dataStart + i);
        if (b != 0xFF) {
          d.DataBuf[i] = b;
          dataTaken = true;
        }
      }
      d.ShowArea(area);
      if (dataTaken) d.ShowGrid(GridId::dGrid);
      break;
    }
    case FileKind::Bytes:
      for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = ImageAt(Image, i);
      d.ShowArea(area);
      break;
  }
  if (area.LoadPage) window_.SetActivePage(*area.LoadPage);
  window_.SetLabelCaption(area.FileLabel, CurFile);
}

bool TFileIo::SaveFile(const std::string& FileName, int Slot, int FilterIndex) {
  return ForSlot(Slot, [&](const MemoryArea& area) {
    CurFile = SaveFileName(FileName, FilterIndex);
    const std::string ext = LowerExtension(CurFile);
    SaveData = &devices_.Buffer(area.Buffer);
    SaveKind = WriterLayout(area.Kind);
    // Every save of a PIC card takes the configuration word from its tab; on
    // an AVR card this does nothing.
    devices_.ReadCardConfig();
    if (OccursIn(ext, kHexExtensions)) {
      DoSaveIntelHex();
    } else if (OccursIn(ext, kBinExtensions)) {
      DoSaveBinary();
    } else {
      ShowError("Can't save file of this type: " + ext);
      return false;
    }
    return true;
  });
}

}  // namespace kestrel
