#include "startup/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace kestrel {

namespace {

QString WithSlash(QString dir) {
  if (!dir.endsWith('/')) dir += '/';
  return dir;
}

// Asks the file system rather than the permission bits, which miss ACLs and
// read-only mounts.
bool CanCreateFileIn(const QString& dir) {
  QTemporaryFile probe(dir + "kestrel-XXXXXX.tmp");
  return probe.open();
}

// Opening for append changes nothing in the file.
bool CanWrite(const QString& file) {
  QFile probe(file);
  return probe.open(QIODevice::WriteOnly | QIODevice::Append);
}

}  // namespace

QString ProgramFolder() { return WithSlash(QCoreApplication::applicationDirPath()); }

QString UserSettingsFolder() {
  return WithSlash(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

QString NamedSettingsFolder() {
  const QString named = qEnvironmentVariable("KESTREL_SETTINGS_DIR");
  if (named.isEmpty()) return {};
  QDir().mkpath(named);
  return WithSlash(named);
}

QString SettingsFolder(const QString& programFolder, const QString& userFolder) {
  QString beside = WithSlash(programFolder);
  const QString ini = beside + "kestrel.ini";
  // A file that is there must take writes (the store writes it in place when
  // the folder takes no new file); otherwise the folder must take a new one.
  if (QFileInfo::exists(ini) ? CanWrite(ini) : CanCreateFileIn(beside)) return beside;
  QString user = WithSlash(userFolder);
  QDir().mkpath(user);
  return user;
}

}  // namespace kestrel
