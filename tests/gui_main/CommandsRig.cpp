#include "CommandsRig.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <fstream>
#include <iterator>

#include "GuiApp.h"
#include "mainwindow/TMain.h"

namespace kestrel::test {

std::vector<std::string> AnsweringDialogs::Errors() const {
  std::vector<std::string> out;
  for (const Box& b : Boxes) {
    if (b.Type == MsgType::mtError) out.push_back(b.Text);
  }
  return out;
}

std::vector<std::string> AnsweringDialogs::Warnings() const {
  std::vector<std::string> out;
  for (const Box& b : Boxes) {
    if (b.Type == MsgType::mtWarning) out.push_back(b.Text);
  }
  return out;
}

bool ScriptedFileDialogs::Execute(TFileDialog& dialog) {
  shown.push_back(dialog);
  if (answers.empty()) {
    ADD_FAILURE() << "a file dialog nobody expected: " << dialog.Title;
    return false;
  }
  const Answer answer = answers.front();
  answers.pop_front();
  if (!answer.ok) return false;
  dialog.FileName = answer.fileName;
  dialog.FilterIndex = answer.filterIndex;
  return true;
}

void CommandsTest::SetUp() {
  GuiApp();
  ASSERT_TRUE(dir_.isValid());
  // Runs the firmware the program carries, so no upload is due.
  sim_.Config().stamp = {0x10, 0x10, 0x04};
}

void CommandsTest::TearDown() {
  if (app_) {
    app_->Main().close();
    QCoreApplication::processEvents();
    app_.reset();
  }
}

void CommandsTest::StartOn(int code) {
  card_ = qvsim::MakeCard(code);
  ASSERT_NE(card_, nullptr);
  sim_.SetCard(card_.get());
  WriteFile("kestrel.ini", "[Config]\r\nDevice=" + std::to_string(code) + "\r\n");
  StartupOptions o;
  o.exePath = dir_.path() + '/';
  o.settingsDir = o.exePath;
  o.portList = [] { return QStringList{QString::fromLatin1(qvsim::SimPort::kDefaultName)}; };
  o.dialogs = &dialogs_;
  o.fileDialogs = realFileDialogs_ ? nullptr : &files_;
  o.port = &port_;
  o.clock = &clock_;
  app_ = std::make_unique<KestrelApp>(o);
  app_->Main().show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app_->Started(); }, 5000));
}

std::string CommandsTest::Path(const std::string& name) const {
  return (dir_.path() + '/').toStdString() + name;
}

std::string CommandsTest::WriteFile(const std::string& name, const std::string& text) const {
  std::string path = Path(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return path;
}

std::string CommandsTest::ReadIni() const {
  std::ifstream in(Path("kestrel.ini"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void CommandsTest::Connect() {
  app_->Main().ButConnect->click();
  ASSERT_TRUE(port_.Connected()) << (dialogs_.Boxes.empty() ? "" : dialogs_.Boxes.back().Text);
}

}  // namespace kestrel::test
