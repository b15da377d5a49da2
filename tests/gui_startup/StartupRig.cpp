#include "StartupRig.h"

#include <QApplication>
#include <QTest>
#include <fstream>
#include <iterator>

#include "mainwindow/TMain.h"

namespace kestrel::test {

void StartupTest::SetUp() {
  GuiApp();
  ASSERT_TRUE(dir_.isValid());
}

std::string StartupTest::ReadIni() const {
  std::ifstream in(IniPath(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void StartupTest::WriteIni(const std::string& text) const {
  std::ofstream out(IniPath(), std::ios::binary | std::ios::trunc);
  out << text;
}

StartupOptions StartupTest::Options() {
  StartupOptions o;
  o.exePath = Dir();
  o.settingsDir = Dir();
  o.portList = [this] { return ports_; };
  o.dialogs = &dialogs_;
  o.link = &link_;
  return o;
}

void StartupTest::Start(KestrelApp& app) {
  app.Main().show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app.Started(); }, 5000));
}

void StartupTest::Close(KestrelApp& app) {
  ASSERT_TRUE(app.Main().close());
  QCoreApplication::processEvents();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
    pos = nl + 1;
  }
  return out;
}

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

std::vector<std::string> KeysOf(const std::string& text, const std::string& section) {
  std::vector<std::string> keys;
  bool in = false;
  for (const std::string& line : Lines(text)) {
    if (!line.empty() && line[0] == '[') {
      in = Lower(line) == "[" + Lower(section) + "]";
    } else if (in && line.find('=') != std::string::npos) {
      keys.push_back(line.substr(0, line.find('=')));
    }
  }
  return keys;
}

std::string ValueOf(const std::string& text, const std::string& section, const std::string& key) {
  bool in = false;
  for (const std::string& line : Lines(text)) {
    if (!line.empty() && line[0] == '[') {
      in = Lower(line) == "[" + Lower(section) + "]";
    } else if (in && Lower(line.substr(0, line.find('='))) == Lower(key)) {
      return line.substr(line.find('=') + 1);
    }
  }
  return "<none>";
}

}  // namespace kestrel::test
