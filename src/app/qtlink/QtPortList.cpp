#include "qtlink/QtPortList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <csignal>

#include <cerrno>
#endif

namespace kestrel {

namespace {

QString RegistryDir() {
  QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (base.isEmpty()) base = QDir::tempPath();
  return base + QStringLiteral("/kestrel-qvsim");
}

// Entries are named qvsim-<process id>.
bool OwnerGone(const QString& entry) {
#ifdef Q_OS_UNIX
  static const QLatin1String prefix("qvsim-");
  if (!entry.startsWith(prefix)) return false;
  bool ok = false;
  const qint64 pid = entry.mid(prefix.size()).toLongLong(&ok);
  if (!ok || pid <= 0) return false;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
#else
  Q_UNUSED(entry);
  return false;
#endif
}

}  // namespace

QStringList ExtraPortNames() {
  QStringList out;
  const QString env = qEnvironmentVariable("KESTREL_EXTRA_PORTS");
  for (const QString& p : env.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
    if (!out.contains(p)) out << p;
  }
  QDir dir(RegistryDir());
  const QStringList files = dir.entryList(QDir::Files, QDir::Name);
  for (const QString& f : files) {
    QFile file(dir.filePath(f));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString path = QString::fromUtf8(file.readLine(4096)).trimmed();
    // An entry left behind by an emulator that has gone is not a port: its
    // terminal may by now belong to someone else.
    if (path.isEmpty() || !QFileInfo::exists(path) || out.contains(path) || OwnerGone(f)) continue;
    out << path;
  }
  return out;
}

QStringList AvailablePortNames() {
  QStringList real;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) real << info.portName();
  std::sort(real.begin(), real.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  for (const QString& extra : ExtraPortNames()) {
    if (!real.contains(extra)) real << extra;
  }
  return real;
}

}  // namespace kestrel
