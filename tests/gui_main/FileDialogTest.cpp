// The open and save dialogs as Qt's own file dialog runs them, a user picking
// the file type from the list and typing the name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "DialogUser.h"
#include "GuiApp.h"
#include "qtplatform/QtFileDialogs.h"
#include "workbench/FileDialogs.h"

namespace kestrel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// "*.hex;*.h8" -> "hex": the filter's first extension.
QString FirstExtension(const TFileFilter& filter) {
  return Q(filter.Patterns).section(';', 0, 0).mid(2);
}

QStringList Descriptions(const TFileDialog& dialog) {
  QStringList out;
  for (const TFileFilter& f : dialog.Filters) out << Q(f.Description);
  return out;
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::GuiApp();
    ASSERT_TRUE(dir_.isValid());
  }
  QString Path(const QString& name) const { return dir_.path() + '/' + name; }

  QTemporaryDir dir_;
  QtFileDialogs dialogs_;
};

// Each type picked in the list comes back as the dialog's filter index, from
// whichever index the dialog started at.
TEST_F(FileDialogTest, EveryFileTypePickedIsTheFilterIndexReturned) {
  for (const TFileDialog& made : {MakeOpDlg(), MakeSaveDlg()}) {
    const bool save = made.Kind == FileDialogKind::Save;
    const int count = static_cast<int>(made.Filters.size());
    for (int picked = 1; picked <= count; ++picked) {
      const int start = picked % count + 1;
      SCOPED_TRACE(testing::Message()
                   << (save ? "save" : "open") << " from " << start << " picking " << picked);
      const TFileFilter& type = made.Filters.at(static_cast<std::size_t>(picked - 1));
      // Open takes an existing file of the type; Save a bare new name.
      const QString name =
          save ? QStringLiteral("out%1").arg(picked) : QStringLiteral("a.") + FirstExtension(type);
      if (!save) {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      }
      TFileDialog dialog = made;
      dialog.Title = save ? "Save Program Memory" : "Open Program Memory";
      dialog.InitialDir = dir_.path().toStdString();
      dialog.FilterIndex = start;
      test::DialogUser user;
      user.steps.push_back({picked - 1, Path(name)});

      ASSERT_TRUE(dialogs_.Execute(dialog));
      EXPECT_EQ(dialog.FilterIndex, picked);
      EXPECT_EQ(Q(dialog.FileName), QDir::toNativeSeparators(Path(name)));
      ASSERT_EQ(user.seen.size(), 1u);
      const test::DialogUser::Seen& seen = user.seen.front();
      EXPECT_EQ(seen.title, Q(dialog.Title));
      // The list shows the descriptions alone, the starting index chosen.
      EXPECT_EQ(seen.types, Descriptions(made));
      EXPECT_EQ(seen.shownType, start - 1);
      EXPECT_EQ(seen.directory, QDir(dir_.path()).absolutePath());
      EXPECT_TRUE(user.questions.empty());
    }
  }
}

TEST_F(FileDialogTest, ACancelLeavesTheDialogAsItWas) {
  TFileDialog dialog = MakeSaveDlg();
  dialog.FileName = Path(QStringLiteral("kept")).toStdString();
  dialog.InitialDir = dir_.path().toStdString();
  dialog.FilterIndex = 2;
  test::DialogUser user;
  user.steps.push_back({0, {}, false});
  EXPECT_FALSE(dialogs_.Execute(dialog));
  EXPECT_EQ(dialog.FilterIndex, 2);
  EXPECT_EQ(Q(dialog.FileName), Path(QStringLiteral("kept")));
  ASSERT_EQ(user.seen.size(), 1u);
  EXPECT_EQ(user.seen.front().shownType, 1);
  EXPECT_EQ(user.seen.front().name, QStringLiteral("kept"));
}

}  // namespace
}  // namespace kestrel
