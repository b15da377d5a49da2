#include "link/TCom.h"

#include <algorithm>
#include <string_view>

#include "common/Hex.h"
#include "link/EComPort.h"
#include "link/QvCommands.h"

namespace kestrel {

namespace {

constexpr int kPromptRounds = 100;
constexpr int kPromptWait = 5;
constexpr int kLineWait = 50;
constexpr int kPayloadWait = 10;
constexpr int kDefaultCountWait = 20;
constexpr int kKeepAliveWait = 10;
constexpr int kBinaryModePauseMs = 200;
// Quiet this long (3 x 10 ms, twice a poll's wait) and no prompt is still on its way.
constexpr int kSettleWait = 10;
// A line that never goes quiet is not drained for ever.
constexpr int kSettleMaxBytes = 256;
constexpr int kUploadLinePauseMs = 5;
constexpr std::size_t kUploadLineBytes = 16;
constexpr std::size_t kFirmwareBase = 0x8000;  // programmer address of the image's first byte
constexpr std::size_t kStampOffset = 19;
constexpr std::size_t kMinFirmwareSize = kStampOffset + 3;

// The digits the field starts with; 0 when it starts with none.
int LeadingHex(std::string_view field) {
  const auto digits =
      std::find_if_not(field.begin(), field.end(), [](char c) { return HexDigitValue(c) >= 0; });
  return static_cast<int>(ParseHex(field.substr(0, digits - field.begin())).value_or(0));
}

std::string Field(const std::string& line, std::size_t from1, std::size_t len) {
  if (line.size() < from1) return {};
  return line.substr(from1 - 1, len);
}

}  // namespace

const char* const TCom::kSupportedModels = "Quorvalis QV2000 and the other Quorvalis programmers";

TCom::TCom(ISerialPort& port, ITimer& timer, IClock& clock, IEventPump& pump, ILinkView& view,
           IProgressWindow& actions, IErrorReporter& errors, std::span<const std::uint8_t> firmware)
    : CPort(port),
      Tim1(timer),
      clock_(clock),
      pump_(pump),
      view_(view),
      actions_(actions),
      errors_(errors),
      firmware_(firmware) {
  CPort.SetOnAfterOpen([this] { CPortOpen(); });
  CPort.SetOnAfterClose([this] { CPortClose(); });
  Tim1.SetEnabled(false);
}

void TCom::SendText(const std::string& s) {
  if (!s.empty()) CPort.WriteStr(s);
}

int TCom::ReadByte(int wait) { return CPort.ReadByte(3 * std::max(wait, 0)); }

int TCom::ReadLine(std::string& line) {
  line.clear();
  int c;
  do {
    c = ReadByte(kLineWait);
    if (c > 31) line += static_cast<char>(c);
  } while (c >= 0 && c != qv::kPrompt && c != CR);
  if (c < 0) return -1;
  auto pos = line.find(qv::kPrompt);
  return pos == std::string::npos ? 0 : static_cast<int>(pos) + 1;
}

bool TCom::WaitPrompt() {
  for (int round = 0; round < kPromptRounds; ++round) {
    SendText(qv::TextAttention() + CR);
    int c;
    do {
      c = ReadByte(kPromptWait);
    } while (c >= 0 && c != qv::kPrompt);
    if (c == qv::kPrompt) return true;
  }
  return false;
}

int TCom::SendCommand(const std::string& cmd, std::string& reply, int wait) {
  Tim1.SetEnabled(false);
  CPort.ClearBuffers();
  SendText("@" + cmd);
  int n = ReadByte(wait == 0 ? kDefaultCountWait : wait);
  int result = n;
  reply.clear();
  if (n >= 1 && n <= 254) {
    for (int i = 0; i < n; ++i) {
      int c = ReadByte(kPayloadWait);
      if (c < 0) {
        result = -1;
        break;
      }
      reply += static_cast<char>(c);
    }
  }
  // On again even when it was off: a tick comes only after a full idle period.
  Tim1.SetEnabled(true);
  return result;
}

void TCom::Connect() {
  pump_.ProcessMessages();
  CPort.SetPort(view_.SelectedPortName());
  CPort.SetBaudRate(kBaudRate);
  try {
    CPort.Open();
    CPort.ClearBuffers();
    if (!WaitPrompt()) throw EComPort(CE_SET_TIMEOUTS_FAILED, 8);
    // A programmer behind a slow adapter answers the polls late: the prompts of
    // later polls are still arriving, and one read as the model line would
    // misidentify it.
    for (int i = 0; i < kSettleMaxBytes && ReadByte(kSettleWait) >= 0; ++i) {
    }
    SendText(qv::TextIdentify() + CR);
    for (std::string* id : {&IdModel, &IdInfo, &IdSerial}) {
      if (ReadLine(*id) < 0) throw EComPort(CE_READ_FAILED, 3);
    }
    IsQv2000 = qv::IsQv2000Model(IdModel);
    view_.SetQvPane(IdModel + " * " + IdInfo + " *  Serial: " + IdSerial);
    CPort.SetRts(true);
    pump_.ProcessMessages();
    int r = IsQv2000 ? UploadFirmware() : 0;
    actions_.Hide();
    pump_.ProcessMessages();
    if (r != 0) {
      Disconnect();
      errors_.ShowError(std::string("Can't upload to QV2000") + CR + "Error #" + std::to_string(r));
      return;
    }
    // A programmer that stops answering here must not stay half connected: the
    // attempt fails as a missing prompt does.
    if (!WaitPrompt()) throw EComPort(CE_SET_TIMEOUTS_FAILED, 8);
    SendText(qv::TextBinaryMode() + CR);
    clock_.Sleep(kBinaryModePauseMs);
    AliveMisses = 0;
    CPort.ClearBuffers();
    Tim1.SetInterval(kKeepAliveMs);
    Tim1.SetEnabled(true);
  } catch (const EComPort& e) {
    ShowConnectError(e.what());
    return;
  }
  if (CPort.Connected() && view_.LoadAtConnect()) view_.FastOpen();
}

void TCom::ShowConnectError(const std::string& portMessage) {
  if (actions_.Visible()) actions_.Hide();
  Disconnect();
  errors_.ShowError(std::string("Can't connect to Programmer") + CR + "Errorcode: " + portMessage +
                    CR + CR + "Kestrel works perfect with:" + CR + kSupportedModels + CR);
}

void TCom::Disconnect() {
  Tim1.SetEnabled(false);
  view_.SetQvPane("");
  // Each step on its own: a port that fails to drop RTS (one that has gone away,
  // say) must still be closed.
  try {
    CPort.SetRts(false);
  } catch (...) {
  }
  try {
    CPort.AbortAllAsync();
  } catch (...) {
  }
  try {
    CPort.Close();
  } catch (...) {
  }
}

void TCom::KeepAlive() {
  view_.SetLampActive(!view_.LampActive());
  try {
    SendText(qv::KeepAlive());
    if (ReadByte(kKeepAliveWait) == qv::kAlive) {
      AliveMisses = 0;
      return;
    }
  } catch (const EComPort& e) {
    // A port that fails under the keep-alive is closed and reported once.
    Disconnect();
    LossReported = true;
    errors_.ShowError(e.what());
    return;
  }
  ++AliveMisses;
  if (AliveMisses >= 2) Disconnect();
}

void TCom::CPortOpen() {
  LossReported = false;
  view_.SetLampActive(true);
  view_.SetConnectDown(true);
  view_.SetDeviceActionsEnabled(true);
  view_.SetPortListEnabled(false);
}

void TCom::CPortClose() {
  view_.SetLampActive(false);
  view_.SetConnectDown(false);
  view_.SetDeviceActionsEnabled(false);
  view_.SetPortListEnabled(true);
}

FirmwareStamp ParseFirmwareStamp(const std::string& line) {
  return {LeadingHex(Field(line, 39, 4)), LeadingHex(Field(line, 43, 2))};
}

std::vector<std::uint8_t> PatchFirmwareImage(std::span<const std::uint8_t> image) {
  std::vector<std::uint8_t> buf(image.begin(), image.end());
  if (buf.size() < 4) return buf;
  const std::size_t length = buf.size() - 4;
  buf[2] = static_cast<std::uint8_t>(length & 0xFF);
  buf[3] = static_cast<std::uint8_t>((length >> 8) & 0xFF);
  unsigned sum = 0;
  for (std::size_t i = 2; i < buf.size(); ++i) sum = (sum + buf[i]) & 0xFFFF;
  buf[0] = static_cast<std::uint8_t>(sum & 0xFF);
  buf[1] = static_cast<std::uint8_t>(sum >> 8);
  return buf;
}

std::string FirmwareUploadLine(std::span<const std::uint8_t> image, std::size_t offset) {
  const std::size_t from = std::min(offset, image.size());
  const std::size_t end = std::min(offset + kUploadLineBytes, image.size());
  return qv::TextUpload(static_cast<unsigned>(kFirmwareBase + offset),
                        image.subspan(from, end - from));
}

int TCom::UploadFirmware() {
  // A private copy: the patches must never reach the carried image.
  std::vector<std::uint8_t> image(firmware_.begin(), firmware_.end());
  const std::size_t size = image.size();
  if (size < kMinFirmwareSize || size > kMaxFirmwareSize) return kUploadFailed;

  CPort.ClearBuffers();
  SendText(qv::TextFirmwareQuery() + CR);
  std::string reply;
  if (ReadLine(reply) < 0) return kUploadFailed;

  const FirmwareStamp stamp = ParseFirmwareStamp(reply);
  const bool current = stamp.high == image[kStampOffset] * 256 + image[kStampOffset + 1] &&
                       stamp.low == image[kStampOffset + 2];
  if (!current) {
    actions_.SetCaption("Uploading to QV2000...");
    actions_.SetActionKind(akNone);
    actions_.Show();
    image = PatchFirmwareImage(image);
    actions_.SetTotalParts(static_cast<int>(size));
    for (std::size_t i = 0;; i += kUploadLineBytes) {
      pump_.ProcessMessages();
      actions_.SetPartsComplete(static_cast<int>(std::min(i + kUploadLineBytes, size)));
      if (i >= size) {
        if (!WaitPrompt()) return kUploadFailed;
        actions_.Hide();
        break;
      }
      // Built only while bytes remain: past the end of a full 32 KB image the
      // address would not fit its four digits.
      const std::string line = FirmwareUploadLine(image, i);
      if (!WaitPrompt()) return kUploadFailed;
      SendText(line + CR);
      clock_.Sleep(kUploadLinePauseMs);
    }
  }
  return WaitPrompt() ? 0 : kUploadFailed;
}

}  // namespace kestrel
