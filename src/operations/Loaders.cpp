#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "devices/DeviceCatalogue.h"
#include "devices/TDevices.h"
#include "link/QvCommands.h"
#include "operations/PassSteps.h"
#include "operations/TActions.h"

namespace kestrel {

namespace {

constexpr int kAvrWordPauseMs = 4;
constexpr int kAvrSetupPauseMs = 100;
// One byte through the loader: the first send and five repeats.
constexpr int kLoaderTries = 6;
// Fuse byte with the FSTRT/RCEN bit unprogrammed; lock byte with both lock bits
// programmed: the loader's code stays out of reach of a reader.
constexpr unsigned kLoaderFuseBits = 0xBF;
constexpr unsigned kLoaderLockBits = 0xF9;

const char* const kUploadError = "Error while uploading EEPROM loader";
const char* const kLoaderDead = "EEPROM loader doesn't work";
const char* const kWriteError = "Error while writing EEPROM Memory";
const char* const kReadError = "Error reading EEPROM Memory";

// Little-endian words; empty for an image that is missing or of odd length.
std::vector<std::uint16_t> ImageWords(std::span<const std::uint8_t> bytes) {
  std::vector<std::uint16_t> words;
  if (bytes.empty() || bytes.size() % 2 != 0) return words;
  words.reserve(bytes.size() / 2);
  for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
    words.push_back(static_cast<std::uint16_t>(bytes[k] | (bytes[k + 1] << 8)));
  }
  return words;
}

}  // namespace

using passes::Carries;
using passes::Index;

std::vector<std::uint16_t> TActions::LoaderWords() {
  const DeviceInfo* row = FindDevice(devices_.Device());
  if (row == nullptr || row->LoaderImage == nullptr) return {};
  return ImageWords(loaderImage_(row->LoaderImage));
}

void TActions::SendLoaderWords(const std::vector<std::uint16_t>& words,
                               const std::function<void(unsigned, unsigned)>& sendWord) {
  const int n = static_cast<int>(words.size());
  StartBar(n);
  for (int k = 0; k < n; ++k) {
    if (Aborted) break;
    pump_.ProcessMessages();
    view_.SetBarPartsComplete(k + 1);
    sendWord(static_cast<unsigned>(k), words[static_cast<std::size_t>(k)]);
  }
}

void TActions::InstallAvrLoader() {
  // A card type without a usable image must not lose its program for nothing.
  const std::vector<std::uint16_t> words = LoaderWords();
  if (words.empty()) {
    Fail(kUploadError);
    return;
  }
  DoErase();
  // An erase that failed has said why; a second check would say it again.
  if (Aborted) return;
  CheckSignature(devices_.Device(), true);
  if (Aborted) return;
  SetActionCaption(akProgram);
  view_.SetLabelText("INSTALLING LOADER");
  Send(qv::DisplayLoad());
  std::string low;
  std::string high;
  SendLoaderWords(words, [&](unsigned k, unsigned w) {
    const unsigned address = k & 0xFFFF;
    const int nl = Send(qv::AvrWriteProgramLow(address, w & 0xFF), low);
    clock_.Sleep(kAvrWordPauseMs);
    const int nh = Send(qv::AvrWriteProgramHigh(address, (w >> 8) & 0xFF), high);
    clock_.Sleep(kAvrWordPauseMs);
    if (!Carries(nl, low, qv::kWordReplyLen) || !Carries(nh, high, qv::kWordReplyLen)) {
      Fail(kUploadError);
    }
  });
  if (Aborted) return;
  if (!SendAnswered(qv::AvrWriteFuseLock(kLoaderFuseBits), kUploadError)) return;
  clock_.Sleep(kAvrSetupPauseMs);
  if (!SendAnswered(qv::AvrWriteFuseLock(kLoaderLockBits), kUploadError)) return;
  clock_.Sleep(kAvrSetupPauseMs);
  Send(qv::ModeEnd());
  clock_.Sleep(kAvrSetupPauseMs);
  Send(qv::ModeAvrProgram());
}

void TActions::InstallPicLoader() {
  const DeviceInfo* row = FindDevice(devices_.Device());
  const std::vector<std::uint16_t> words = LoaderWords();
  if (row == nullptr || words.empty()) {
    Fail(kUploadError);
    return;
  }
  DoErase();
  // A programmer that did not answer the erase is gone.
  if (Aborted) return;
  SetActionCaption(akProgram);
  view_.SetLabelText("INSTALLING LOADER");
  Send(qv::ModePicProgram());
  Send(qv::DisplayLoad());
  std::string reply;
  SendLoaderWords(words, [&](unsigned, unsigned w) {
    const qv::HexReply r =
        qv::JudgeHex(Send(qv::PicLoadProgram(w), reply), reply, qv::kWordReplyLen);
    if (!r.ok() || static_cast<unsigned>(r.value) != w) Fail(kUploadError);
    Send(qv::PicIncrement());
  });
  if (Aborted) return;
  Send(qv::ModePicProgram());
  Send(qv::PicConfigArea());
  for (int k = 0; k < 7; ++k) Send(qv::PicIncrement());
  SendAnswered(qv::PicLoadProgram(row->LoaderConfigWord & 0x3FFF), kUploadError);
}

void TActions::WriteEepromViaLoader() {
  const std::optional<int> opened = StartLoaderEeprom();
  if (!opened) return;
  const int last = *opened;
  TBufArray& eep = devices_.EepBuf;
  for (int i = 0; i <= last; ++i) {
    if (!NextElement(i, last)) return;
    const unsigned b = eep[static_cast<std::size_t>(i)] & 0xFF;
    const qv::Command cmd = qv::LoaderWriteEeprom(Index(i), b);
    // A garbled reply is sent again; a clear echo of another byte is not.
    const std::optional<unsigned> echo = LoaderByte(cmd);
    if (!echo || *echo != b) {
      Fail(kWriteError);
      return;
    }
  }
}

void TActions::ReadEepromViaLoader() {
  SetActionCaption(akRead);
  const std::optional<int> opened = StartLoaderEeprom();
  if (!opened) return;
  const int last = *opened;
  TBufArray& eep = devices_.EepBuf;
  for (int i = 0; i <= last; ++i) {
    if (!NextElement(i, last)) return;
    const std::optional<unsigned> value = LoaderByte(qv::LoaderReadEeprom(Index(i)));
    if (!value) {
      Fail(kReadError);
      return;
    }
    eep[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(*value & 0xFF);
  }
}

std::optional<int> TActions::StartLoaderEeprom() {
  view_.SetLabelText("EEPROM MEMORY");
  if (!LoaderAnswers()) return std::nullopt;
  const int last = passes::LastIndex(devices_.EepBuf);
  view_.SetBarTotalParts(last);
  view_.SetBarShowPercent(true);
  return last;
}

std::optional<unsigned> TActions::LoaderByte(const qv::Command& cmd) {
  std::string reply;
  for (int tries = 0; tries < kLoaderTries; ++tries) {
    const qv::HexReply r = qv::JudgeHex(Send(cmd, reply), reply, qv::kByteReplyLen);
    if (r.ok()) return static_cast<unsigned>(r.value);
  }
  return std::nullopt;
}

bool TActions::LoaderAnswers() {
  std::string reply;
  if (!qv::ReplyIs(Send(qv::ModeLoader(), reply), reply, "load")) {
    Fail(kLoaderDead);
    return false;
  }
  Send(qv::Display2Eeprom());
  return true;
}

}  // namespace kestrel
