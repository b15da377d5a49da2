// TFileIo on real files: the reader and writer picked by extension, the moves
// into the card's buffers, the page and label updates, the messages, the guard
// against a second load or save, and saves that fail.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "support/AsOrdinaryUser.h"
#include "support/FileIoRig.h"
#include "support/HexRecord.h"

namespace kestrel {
namespace {

namespace fs = std::filesystem;

const std::string kNoFile = "I/O-Error #2\rNo such file or directory";
const std::string kPastEnd = "I/O-Error #200\rRead beyond end of file";

const int kAllCards[] = {10, 15, 11, 12, 20, 21, 22, 23, 24, 25};

int SlotsOf(int code) { return IsPicDevice(code) ? 2 : 3; }

// ---- extension rules

TEST(LowerExtension, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"A.HEX", ".hex"},       {"a.b.Crd", ".crd"},       {"x.", "."},        {"name", ""},
      {"dir.x\\file", ""},     {"dir.x/file", ""},        {"C:.bin", ".bin"}, {"C.x:file", ""},
      {"x.\xC4XT", ".\xC4xt"}, {"path\\to\\f.H8", ".h8"},
  };
  for (auto [name, ext] : cases) EXPECT_EQ(LowerExtension(name), ext) << name;
}

// The same bytes read differently by each reader: a valid HEX record, which
// the binary reader takes as text, the object reader as a header with a record
// length of $34, and the CRD reader as a token that is not hexadecimal.
TEST(LoadFile, ReaderByExtension) {
  const std::string content = HexRecord(0, {0x41}) + "\r\n";
  struct Case {
    const char* ext;
    bool loaded;
    int eep0;  // EepBuf[0] after the load
    std::vector<std::string> messages;
  };
  const std::vector<std::string> none;
  const Case cases[] = {
      {".hex", true, 0x41, none},
      {".HEX", true, 0x41, none},
      {".h8", true, 0x41, none},
      {".eep", true, 0x41, none},
      {".h", true, 0x41, none},
      {".e", true, 0x41, none},
      {".he", true, 0x41, none},
      {".ee", true, 0x41, none},
      {".bin", true, ':', none},
      {".b", true, ':', none},
      {".Bi", true, ':', none},
      {".obj", false, 0xFF, {"obj"}},
      {".o", false, 0xFF, {"obj"}},
      {".ob", false, 0xFF, {"obj"}},
      {".crd", false, 0xFF, none},  // 291: silent
      {".c", false, 0xFF, none},
      {".cr", false, 0xFF, none},
      {".ep", false, 0xFF, {"File type error!"}},
      {".x", false, 0xFF, {"File type error!"}},
      {".txt", false, 0xFF, {"File type error!"}},
      {"", false, 0xFF, {"File type error!"}},
      // All four readers run; the CRD reader's code decides.
      {".", false, 0xFF, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("extension ") + c.ext);
    FileIoRig rig(10);
    std::string file = rig.dir.Write(std::string("f") + c.ext, content);
    EXPECT_EQ(rig.io.LoadFile(file, 2), c.loaded);
    EXPECT_EQ(rig.devices.EepBuf[0], c.eep0);
    std::vector<std::string> messages = c.messages;
    for (std::string& m : messages)
      if (m == "obj") m = "File: " + file + "\r\rError in object file\r(Wrong record length)";
    EXPECT_EQ(rig.Messages(), messages);
    EXPECT_EQ(rig.io.CurFile, file);
  }
}

TEST(LoadFile, DotBeforeTheLastPathDelimiterIsNoExtension) {
  FileIoRig rig(10);
  fs::create_directory(rig.dir.Path / "dir.hex");
  std::string file = rig.dir.Write("dir.hex/plain", HexRecord(0, {0x41}) + "\r\n");
  EXPECT_FALSE(rig.io.LoadFile(file, 2));
  EXPECT_EQ(rig.Messages(), std::vector<std::string>{"File type error!"});
}

// ---- moves into the card's buffers

std::uint8_t Pattern(std::size_t i) { return static_cast<std::uint8_t>((i * 13 + 5) % 251); }

std::vector<std::uint8_t> PatternImage() {
  std::vector<std::uint8_t> image(ImageSize);
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = Pattern(i);
  return image;
}

std::uint16_t PatternWord(std::size_t at) {
  return static_cast<std::uint16_t>(Pattern(at) | (Pattern(at + 1) << 8));
}

TEST(LoadFile, MovesOfEveryFamilyAndSlot) {
  for (int code : kAllCards) {
    for (int slot = 1; slot <= SlotsOf(code); ++slot) {
      SCOPED_TRACE("card " + std::to_string(code) + " slot " + std::to_string(slot));
      FileIoRig rig(code);
      std::string file = rig.dir.Write("image.bin", PatternImage());
      rig.window.Active = PageId::Pg2;
      if (!IsPicDevice(code)) rig.window.Active = slot == 3 ? PageId::Pg1 : PageId::Pg2;
      ASSERT_TRUE(rig.io.LoadFile(file, slot));
      EXPECT_TRUE(rig.Messages().empty());
      TDevices& d = rig.devices;
      std::vector<std::string> log;
      int redraws[3] = {0, 0, 0};
      if (IsPicDevice(code) && slot == 1) {
        for (std::size_t w = 0; w < d.ProgBuf.size(); ++w)
          ASSERT_EQ(d.ProgBuf[w], PatternWord(2 * w) & 0x3FFF) << w;
        for (std::size_t i = 0; i < d.DataBuf.size(); ++i)
          ASSERT_EQ(d.DataBuf[i], Pattern(0x4200 + 2 * i)) << i;
        for (std::size_t k = 0; k < 4; ++k)
          EXPECT_EQ(d.CfgIds[k], PatternWord(0x4000 + 2 * k) & 0x3FFF);
        EXPECT_EQ(d.CfgWord, PatternWord(0x400E) & 0x3FFF);
        log = {IsPic87x(code) ? "SetDs9Tab" : "SetPicTab", "ActivePage=Pg1",
               "LabFnProgMem=" + file};
        redraws[0] = redraws[1] = 1;
      } else if (IsPicDevice(code) || slot == 3) {
        for (std::size_t i = 0; i < d.EepBuf.size(); ++i) ASSERT_EQ(d.EepBuf[i], Pattern(i)) << i;
        log = {"ActivePage=Pg2", "LabFnEepMem=" + file};
        redraws[2] = 1;
      } else if (slot == 1) {
        for (std::size_t w = 0; w < d.ProgBuf.size(); ++w)
          ASSERT_EQ(d.ProgBuf[w], PatternWord(2 * w)) << w;
        const std::size_t dataAt = 2 * d.ProgBuf.size();
        for (std::size_t i = 0; i < d.DataBuf.size(); ++i)
          ASSERT_EQ(d.DataBuf[i], Pattern(dataAt + i)) << i;
        log = {"LabFnProgMem=" + file};
        redraws[0] = redraws[1] = 1;
      } else {
        for (std::size_t i = 0; i < d.DataBuf.size(); ++i) ASSERT_EQ(d.DataBuf[i], Pattern(i)) << i;
        log = {"LabFnDataMem=" + file};
        redraws[1] = 1;
      }
      EXPECT_EQ(rig.WindowCalls(), log);
      EXPECT_EQ(rig.Redraws(GridId::pGrid), redraws[0]);
      EXPECT_EQ(rig.Redraws(GridId::dGrid), redraws[1]);
      EXPECT_EQ(rig.Redraws(GridId::eGrid), redraws[2]);
    }
  }
}

TEST(LoadFile, PicProgramWithoutExtrasGivesBlankIdsConfigAndData) {
  FileIoRig rig(10);
  TDevices& d = rig.devices;
  d.CfgIds = {1, 2, 3, 4};
  d.CfgWord = 0x0123;
  d.DataBuf.assign(d.DataBuf.size(), 0x55);
  std::string file =
      rig.dir.Write("p.hex", HexRecord(0, {0xFF, 0xFF, 0x34, 0x12, 0x34, 0xF2}) + "\r\n" + kHexEnd);
  ASSERT_TRUE(rig.io.LoadFile(file, 1));
  EXPECT_EQ(d.ProgBuf[0], 0x3FFF);
  EXPECT_EQ(d.ProgBuf[1], 0x1234);
  EXPECT_EQ(d.ProgBuf[2], 0x3234);  // masked to 14 bits
  EXPECT_EQ(d.ProgBuf[3], 0x3FFF);
  EXPECT_EQ(d.CfgIds, (TBufArray{0x3FFF, 0x3FFF, 0x3FFF, 0x3FFF}));
  EXPECT_EQ(d.CfgWord, 0x3FFF);
  EXPECT_EQ(d.DataBuf, TBufArray(64, 0xFF));
}

// As a PIC assembler writes it: an extended address record, the program, the
// ID words, the configuration word and the data EEPROM at their image addresses.
TEST(LoadFile, PicAssemblerOutputFillsEveryMemory) {
  FileIoRig rig(11);
  std::string text = ":020000040000FA\r\n" + HexRecord(0, {0x05, 0x28, 0x83, 0x16}) + "\r\n" +
                     HexRecord(0x4000, {1, 0, 2, 0, 3, 0, 4, 0}) + "\r\n" +
                     HexRecord(0x400E, {0x31, 0x3F}) + "\r\n" +
                     HexRecord(0x4200, {0xAA, 0, 0x55, 0}) + "\r\n" + kHexEnd + "\r\n";
  ASSERT_TRUE(rig.io.LoadFile(rig.dir.Write("prog.HEX", text), 1));
  TDevices& d = rig.devices;
  EXPECT_EQ(d.ProgBuf[0], 0x2805);
  EXPECT_EQ(d.ProgBuf[1], 0x1683);
  EXPECT_EQ(d.ProgBuf[2], 0x3FFF);
  EXPECT_EQ(d.CfgIds, (TBufArray{1, 2, 3, 4}));
  EXPECT_EQ(d.CfgWord, 0x3F31);
  EXPECT_EQ(d.DataBuf[0], 0xAA);
  EXPECT_EQ(d.DataBuf[1], 0x55);
  EXPECT_EQ(d.DataBuf[2], 0xFF);
  EXPECT_EQ(rig.window.Ds9.ids[0], "0001");
}

TEST(LoadFile, AvrDataBehindTheProgramIsTakenOnlyWhereNotFF) {
  FileIoRig rig(22);  // 1024 words: the data image starts at $0800
  TDevices& d = rig.devices;
  d.DataBuf.assign(d.DataBuf.size(), 0x55);
  rig.window.Labels[LabelId::LabFnDataMem] = "data.bin";
  std::string program = HexRecord(0, {0x12, 0xC0}) + "\r\n";

  ASSERT_TRUE(rig.io.LoadFile(rig.dir.Write("a.hex", program + kHexEnd), 1));
  EXPECT_EQ(d.ProgBuf[0], 0xC012);
  EXPECT_EQ(d.DataBuf, TBufArray(128, 0x55));
  EXPECT_EQ(rig.Redraws(GridId::dGrid), 0);

  ASSERT_TRUE(rig.io.LoadFile(
      rig.dir.Write("b.hex", program + HexRecord(0x805, {0xFF, 0x12}) + "\r\n" + kHexEnd), 1));
  TBufArray want(128, 0x55);
  want[6] = 0x12;
  EXPECT_EQ(d.DataBuf, want);
  EXPECT_EQ(rig.Redraws(GridId::dGrid), 1);
  EXPECT_EQ(rig.window.Labels[LabelId::LabFnDataMem], "data.bin");
}

TEST(LoadFile, FailedLoadChangesNothing) {
  for (int slot = 1; slot <= 3; ++slot) {
    FileIoRig rig(21);
    TDevices& d = rig.devices;
    const TBufArray prog = d.ProgBuf, data = d.DataBuf, eep = d.EepBuf;
    std::string file = rig.dir.Write(
        "bad.hex", HexRecord(0, {1, 2, 3}) + "\r\n" + HexRecord(0x10, {4}) + "00\r\n");
    EXPECT_FALSE(rig.io.LoadFile(file, slot));
    EXPECT_EQ(d.ProgBuf, prog);
    EXPECT_EQ(d.DataBuf, data);
    EXPECT_EQ(d.EepBuf, eep);
    EXPECT_TRUE(rig.window.Log.empty());
    EXPECT_EQ(rig.Redraws(GridId::pGrid) + rig.Redraws(GridId::dGrid) + rig.Redraws(GridId::eGrid),
              0);
    // The staging image keeps what the lines before the failure stored.
    EXPECT_EQ(rig.io.Image[2], 3);
    EXPECT_EQ(rig.io.Image[0x10], 0xFF);
  }
}

// ---- round trips

// Values every element can hold: 14-bit PIC words, 16-bit AVR words, bytes.
void FillWithPattern(TBufArray& buf, unsigned mask, unsigned seed) {
  for (std::size_t i = 0; i < buf.size(); ++i)
    buf[i] = static_cast<std::uint16_t>((i * 2654435761u + seed) >> 7 & mask);
}

TEST(SaveFile, RoundTripOfEveryFamilySlotAndFormat) {
  struct Format {
    const char* ext;
    int filter;
  };
  for (Format format : {Format{".hex", 1}, Format{".bin", 2}}) {
    for (int code : kAllCards) {
      for (int slot = 1; slot <= SlotsOf(code); ++slot) {
        SCOPED_TRACE(std::string(format.ext) + " card " + std::to_string(code) + " slot " +
                     std::to_string(slot));
        FileIoRig rig(code);
        TDevices& d = rig.devices;
        const bool pic = IsPicDevice(code);
        FillWithPattern(d.ProgBuf, pic ? 0x3FFF : 0xFFFF, 1);
        FillWithPattern(d.DataBuf, 0xFF, 2);
        FillWithPattern(d.EepBuf, 0xFF, 3);
        if (pic) {
          d.CfgIds = {0x0001, 0x1234, 0x3FFF, 0x2AAA};
          d.CfgWord = 0x3FF1;
          if (IsPic87x(code)) {
            d.ShowDs9Config();
          } else {
            d.ShowPicConfig();
          }
        }
        std::string file = rig.dir.File("card");  // the filter adds the extension
        ASSERT_TRUE(rig.io.SaveFile(file, slot, format.filter));
        ASSERT_TRUE(rig.Messages().empty());
        const TBufArray prog = d.ProgBuf, data = d.DataBuf, eep = d.EepBuf, ids = d.CfgIds;
        const std::uint16_t cfg = d.CfgWord;  // as the tab gave it back

        rig.Setup(code);  // blank buffers
        ASSERT_TRUE(rig.io.LoadFile(file + format.ext, slot));
        if (slot == 1) {
          EXPECT_EQ(d.ProgBuf, prog);
          if (pic) {
            EXPECT_EQ(d.DataBuf, data);
            EXPECT_EQ(d.CfgIds, ids);
            EXPECT_EQ(d.CfgWord, cfg);
          }
        } else if (slot == 2 && !pic) {
          EXPECT_EQ(d.DataBuf, data);
        } else {
          EXPECT_EQ(d.EepBuf, eep);
        }
      }
    }
  }
}

TEST(SaveFile, BinaryFileLengths) {
  struct Case {
    int code, slot;
    std::uintmax_t size;
  };
  const Case cases[] = {{10, 1, 17024}, {12, 1, 17152}, {11, 1, 17408}, {10, 2, 2048},
                        {20, 1, 8192},  {22, 1, 2048},  {21, 2, 512},   {25, 3, 32768}};
  for (const Case& c : cases) {
    FileIoRig rig(c.code);
    std::string file = rig.dir.File("x.bin");
    rig.io.SaveFile(file, c.slot, 1);
    EXPECT_EQ(fs::file_size(file), c.size) << c.code << "/" << c.slot;
  }
}

TEST(SaveFile, PicSlot1HexFileOfABlankCard) {
  FileIoRig rig(10);
  std::string file = rig.dir.File("blank.hex");
  ASSERT_TRUE(rig.io.SaveFile(file, 1, 2));
  std::string text = TempDir::Read(file);
  EXPECT_EQ(text.substr(0, 45), ":10000000FF3FFF3FFF3FFF3FFF3FFF3FFF3FFF3F00\r\n");
  EXPECT_NE(text.find("\r\n:08400000FF3FFF3FFF3FFF3FC0\r\n:02400E00FF3F72\r\n"
                      ":10420000FF00FF00FF00FF00FF00FF00FF00FF00B6\r\n"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 13), ":00000001FF\r\n");
  EXPECT_EQ(rig.io.SaveKind, glPicWords);
  EXPECT_EQ(rig.io.SaveData, &rig.devices.ProgBuf);
}

TEST(SaveFile, NamesAndWriters) {
  struct Case {
    const char* name;
    int filter;
    const char* written;  // nullptr: nothing written
    char firstByte;
    bool result;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {
      {"x", 1, "x.hex", ':', true, nullptr},
      {"x", 2, "x.bin", 0x55, true, nullptr},
      {"x", 3, nullptr, 0, false, "Can't save file of this type: "},
      {"x.H8", 2, "x.H8", ':', true, nullptr},
      {"x.EEP", 2, "x.EEP", ':', true, nullptr},
      {"x.Bin", 1, "x.Bin", 0x55, true, nullptr},
      {"x.", 2, "x.", ':', true, nullptr},
      {"x.obj", 1, nullptr, 0, false, "Can't save file of this type: .obj"},
      {"x.crd", 2, nullptr, 0, false, "Can't save file of this type: .crd"},
      {"x.txt", 1, nullptr, 0, false, "Can't save file of this type: .txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FileIoRig rig(25);
    rig.devices.EepBuf.assign(rig.devices.EepBuf.size(), 0x55);
    EXPECT_EQ(rig.io.SaveFile(rig.dir.File(c.name), 3, c.filter), c.result);
    std::vector<std::string> entries = rig.dir.Entries();
    if (c.written != nullptr) {
      ASSERT_EQ(entries, std::vector<std::string>{c.written});
      EXPECT_EQ(TempDir::Read(rig.dir.File(c.written))[0], c.firstByte);
      EXPECT_EQ(rig.io.CurFile, rig.dir.File(c.written));
    } else {
      EXPECT_TRUE(entries.empty());
    }
    std::vector<std::string> messages;
    if (c.message != nullptr) messages.push_back(c.message);
    EXPECT_EQ(rig.Messages(), messages);
    EXPECT_EQ(rig.io.SaveData, &rig.devices.EepBuf);
    EXPECT_EQ(rig.io.SaveKind, glBytes);
  }
}

TEST(SaveFile, PicConfigWordComesFromTheTabForEitherSlot) {
  for (int slot : {1, 2}) {
    FileIoRig rig(11);
    rig.devices.CfgWord = 0x3FFF;
    rig.devices.ShowDs9Config();
    rig.devices.CfgWord = 0x0000;  // not what the tab shows
    rig.io.SaveFile(rig.dir.File("x.bin"), slot, 2);
    EXPECT_EQ(rig.devices.CfgWord, 0x3FFF) << slot;
  }
}

// ---- messages

TEST(ShowError, BeepThenModalErrorBoxWithCancel) {
  FileIoRig rig(10);
  rig.io.ShowError("one\rtwo");
  EXPECT_EQ(rig.dialogs.Log, (std::vector<std::string>{"beep 48", "box"}));
  ASSERT_EQ(rig.dialogs.Boxes.size(), 1u);
  EXPECT_EQ(rig.dialogs.Boxes[0].Caption, "Error");
  EXPECT_EQ(rig.dialogs.Boxes[0].Text, "one\rtwo");
  EXPECT_EQ(rig.dialogs.Boxes[0].Type, MsgType::mtError);
  EXPECT_EQ(rig.dialogs.Boxes[0].Buttons, static_cast<unsigned>(mbCancel));
}

TEST(ReportLoadError, TextsTable) {
  const std::string hexFrame = "File: C:\\cards\\a.hex\r\rError in Hexfile, Line #12\r:10 bad\r(";
  const std::string crdFrame = "File: C:\\cards\\a.hex\r\rError in CRD file, Line #12\r:10 bad\r(";
  const std::string objFrame = "File: C:\\cards\\a.hex\r\rError in object file\r(";
  const std::pair<int, std::string> cases[] = {
      {0, ""},
      {2, ""},
      {200, ""},
      {256, ""},
      {257, ""},
      {259, ""},
      {260, hexFrame + "Illegal character)"},
      {261, hexFrame + "Wrong length)"},
      {262, hexFrame + "Wrong checksum)"},
      {263, hexFrame + "Record too long)"},
      {264, hexFrame + "Data beyond address FFFF)"},
      {279, hexFrame + ")"},
      {280, "File type error!"},
      {281, ""},
      {291, ""},
      {292, crdFrame + "More than 256 bytes)"},
      {293, crdFrame + "Data beyond address FFFF)"},
      {295, objFrame + "Wrong record length)"},
      {296, objFrame + "Word address beyond 7FFF)"},
      {299, ""},
  };
  for (const auto& [code, text] : cases) {
    FileIoRig rig(10);
    rig.io.CurFile = "C:\\cards\\a.hex";
    rig.io.LineNo = 12;
    rig.io.CurLine = ":10 bad";
    rig.io.ReportLoadError(code);
    std::vector<std::string> want;
    if (!text.empty()) want.push_back(text);
    EXPECT_EQ(rig.Messages(), want) << code;
  }
}

TEST(LoadFile, ChecksumErrorOnLine12ShowsFiveLines) {
  FileIoRig rig(10);
  std::string text;
  for (int i = 0; i < 11; ++i) text += HexRecord(static_cast<unsigned>(i), {0x41}) + "\r\n";
  text += ":0100000041BF\r\n" + kHexEnd + "\r\n";
  std::string file = rig.dir.Write("a.hex", text);
  EXPECT_FALSE(rig.io.LoadFile(file, 2));
  EXPECT_EQ(rig.Messages(),
            std::vector<std::string>{"File: " + file +
                                     "\r\rError in Hexfile, Line #12\r:0100000041BF\r(Wrong "
                                     "checksum)"});
}

TEST(LoadFile, BadFilesShowOneMessage) {
  std::vector<std::uint8_t> objLength0 = {0, 0, 0, 20, 0, 0, 0, 10, 0, 0};
  objLength0.resize(20, 0);
  std::vector<std::uint8_t> objHighWord = {0, 0, 0, 19, 0, 0, 0, 10, 9, 0, 0, 0x80, 0, 1, 2};
  objHighWord.resize(19, 0);
  std::string crdLong = "C1 FF 10 00 02";
  for (int i = 0; i < 252; ++i) crdLong += " 5A";
  struct Case {
    const char* name;
    std::string content;
    std::string tail;  // end of the one message; empty: a message of its own
    std::string message;
  };
  const Case cases[] = {
      {"a.hex", HexRecord(0xFFFF, {1, 2}) + "\r\n", "(Data beyond address FFFF)", ""},
      {"a.hex", ":21000000" + std::string(66, '0') + "DF", "(Record too long)", ""},
      {"a.obj", std::string(objLength0.begin(), objLength0.end()), "(Wrong record length)", ""},
      {"a.obj", std::string(objHighWord.begin(), objHighWord.end()), "(Word address beyond 7FFF)",
       ""},
      {"a.obj", std::string("\0\0\0", 3), "", kPastEnd},
      {"a.crd", crdLong, "(More than 256 bytes)", ""},
      {"a.crd", "C1 FF FF FF 02 AA BB\r\n", "(Data beyond address FFFF)", ""},
      {"a.crd", "01 02 FF 00 00 04 01 20 11 22 33\r\n", "", "Unknown CRD-Format!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail + c.message);
    FileIoRig rig(25);
    std::string file = rig.dir.Write(c.name, c.content);
    EXPECT_FALSE(rig.io.LoadFile(file, 3));
    std::vector<std::string> messages = rig.Messages();
    ASSERT_EQ(messages.size(), 1u);
    if (c.tail.empty()) {
      EXPECT_EQ(messages[0], c.message);
    } else {
      EXPECT_EQ(messages[0].rfind("File: " + file + "\r\r", 0), 0u) << messages[0];
      EXPECT_EQ(messages[0].substr(messages[0].size() - c.tail.size()), c.tail);
    }
    EXPECT_EQ(rig.devices.EepBuf, TBufArray(32768, 0xFF));
  }
}

TEST(LoadFile, IoErrorsOfEveryReader) {
  for (const char* ext : {".hex", ".bin", ".obj", ".crd"}) {
    SCOPED_TRACE(ext);
    FileIoRig rig(10);
    EXPECT_FALSE(rig.io.LoadFile(rig.dir.File(std::string("missing") + ext), 2));
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{kNoFile});

    FileIoRig rig2(10);
    fs::create_directory(rig2.dir.Path / (std::string("folder") + ext));
    EXPECT_FALSE(rig2.io.LoadFile(rig2.dir.File(std::string("folder") + ext), 2));
    EXPECT_EQ(rig2.Messages(), std::vector<std::string>{"I/O-Error #21\rIs a directory"});
  }
}

TEST(LoadFile, CrdPatternFile) {
  FileIoRig rig(25);
  rig.dir.Write("kestrel.crd", "01 02 FF 00 00 NB LO HI\r\n");
  std::string file = rig.dir.Write("dump.crd", "01 02 FF 00 00 03 01 20 11\r\n");
  ASSERT_TRUE(rig.io.LoadFile(file, 3));
  EXPECT_EQ(rig.devices.EepBuf[0x2001], 0x11);  // the pattern file's LO HI order won
  EXPECT_EQ(rig.devices.EepBuf[0x0120], 0xFF);

  // A folder of the pattern file's name is not the pattern file: the built-in
  // patterns read the dump as when no file exists.
  FileIoRig rig2(25);
  fs::create_directory(rig2.main.CrdFile);
  EXPECT_TRUE(rig2.io.LoadFile(rig2.dir.Write("dump.crd", "C1 FF 00 40 01 AA\r\n"), 3));
  EXPECT_TRUE(rig2.Messages().empty());
  EXPECT_EQ(rig2.devices.EepBuf[0x40], 0xAA);
}

TEST(LoadFile, ReadOnlyBinaryFileLoads) {
  FileIoRig rig(10);
  std::string file = rig.dir.Write("ro.bin", std::string("\x01\x02", 2));
  fs::permissions(file, fs::perms::owner_read);
  ASSERT_TRUE(rig.io.LoadFile(file, 2));
  EXPECT_EQ(rig.devices.EepBuf[1], 2);
}

// ---- one load or save at a time

TEST(FileIo, NoSecondLoadOrSaveFromTheHexReadersMessageProcessing) {
  FileIoRig rig(21);
  std::string outer =
      rig.dir.Write("outer.hex", HexRecord(0, {0x11}) + "\r\n" + HexRecord(1, {0x22}) + "\r\n" +
                                     kHexEnd + "\r\n");
  std::string inner = rig.dir.Write("inner.bin", std::string("\x77\x77", 2));
  bool ran = false;
  rig.pump.Action = [&] {
    if (ran) return;
    ran = true;
    EXPECT_TRUE(rig.io.Busy());
    EXPECT_FALSE(rig.io.LoadFile(inner, 3));
    EXPECT_FALSE(rig.io.SaveFile(rig.dir.File("during.hex"), 3, 1));
    EXPECT_EQ(rig.io.LoadBinaryFile(), rcBusy);
    EXPECT_EQ(rig.io.SaveIntelHexFile(), rcBusy);
    EXPECT_EQ(rig.io.CurFile, outer);
  };
  ASSERT_TRUE(rig.io.LoadFile(outer, 3));
  EXPECT_TRUE(ran);
  EXPECT_FALSE(rig.io.Busy());
  EXPECT_TRUE(rig.Messages().empty());
  EXPECT_FALSE(fs::exists(rig.dir.File("during.hex")));
  EXPECT_EQ(rig.devices.EepBuf[0], 0x11);
  EXPECT_EQ(rig.devices.EepBuf[1], 0x22);
  EXPECT_EQ(rig.window.Labels[LabelId::LabFnEepMem], outer);

  // Once the load is over, the next one runs.
  rig.pump.Action = nullptr;
  ASSERT_TRUE(rig.io.LoadFile(inner, 3));
  EXPECT_EQ(rig.devices.EepBuf[0], 0x77);
}

// ---- saves that fail

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // fail the write instead
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(SaveFile, WriteFailingPartWayKeepsTheOldFile) {
  for (const char* name : {"keep.bin", "keep.hex"}) {
    SCOPED_TRACE(name);
    FileIoRig rig(20);
    std::string file = rig.dir.Write(name, "old contents");
    bool result;
    {
      FileSizeLimit limit(1000);  // the program needs 8192 bytes or more
      result = rig.io.SaveFile(file, 1, 1);
    }
    EXPECT_TRUE(result);  // the writer's failure is shown, not returned
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"I/O-Error #27\rFile too large"});
    EXPECT_EQ(TempDir::Read(file), "old contents");
    EXPECT_EQ(rig.dir.Entries(), std::vector<std::string>{name});  // no temporary file left
  }
}

TEST(SaveFile, ReplacesAnExistingFileAndKeepsItsPermissions) {
  FileIoRig rig(22);
  std::string file = rig.dir.Write("p.bin", std::string(5000, 'x'));
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);
  rig.devices.ProgBuf[0] = 0xC012;
  ASSERT_TRUE(rig.io.SaveFile(file, 1, 2));
  EXPECT_TRUE(rig.Messages().empty());
  std::string written = TempDir::Read(file);
  ASSERT_EQ(written.size(), 2048u);
  EXPECT_EQ(static_cast<std::uint8_t>(written[0]), 0x12);
  EXPECT_EQ(static_cast<std::uint8_t>(written[1]), 0xC0);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(rig.dir.Entries(), std::vector<std::string>{"p.bin"});
}

TEST(SaveFile, TargetsThatCannotBeWritten) {
  {
    FileIoRig rig(10);
    EXPECT_TRUE(rig.io.SaveFile(rig.dir.File("gone/x.hex"), 2, 1));
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{kNoFile});
    EXPECT_TRUE(rig.dir.Entries().empty());
  }
  {
    FileIoRig rig(10);
    fs::create_directory(rig.dir.Path / "x.bin");
    EXPECT_TRUE(rig.io.SaveFile(rig.dir.File("x.bin"), 2, 1));
    EXPECT_EQ(rig.Messages(), std::vector<std::string>{"I/O-Error #21\rIs a directory"});
    EXPECT_TRUE(fs::is_directory(rig.dir.Path / "x.bin"));
    EXPECT_EQ(rig.dir.Entries(), std::vector<std::string>{"x.bin"});
  }
}

TEST(SaveFile, ReadOnlyFileIsNotReplaced) {
  FileIoRig rig(10);
  std::string file = rig.dir.Write("ro.hex", "old contents");
  fs::permissions(file, fs::perms::owner_read, fs::perm_options::replace);
  testing_support::ExpectAsOrdinaryUser(rig.dir.Path, [&]() -> std::string {
    if (!rig.io.SaveFile(file, 2, 1)) return "save gave False";
    if (rig.Messages() != std::vector<std::string>{"I/O-Error #13\rPermission denied"})
      return "wrong message";
    if (TempDir::Read(file) != "old contents") return "file replaced";
    if (rig.dir.Entries() != std::vector<std::string>{"ro.hex"}) return "stray file left";
    return "";
  });
}

}  // namespace
}  // namespace kestrel
