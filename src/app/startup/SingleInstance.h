#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace kestrel {

// One running copy per settings file: two copies would each write their
// settings at exit and the last one to close would win. The first copy holds a
// lock file beside the settings and listens on a local socket; a second start
// asks it to come forward and then ends.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const QString& settingsFolder, QObject* parent = nullptr);

  // True when this copy may run. False when another copy holds the lock; that
  // copy has then been asked to show itself.
  bool Start();

  QString LockFileName() const { return lockFileName_; }
  QString ServerName() const { return serverName_; }

 signals:
  // A second start asked this copy to bring its window forward.
  void RaiseRequested();

 private:
  void OnConnection();

  QString lockFileName_;
  QString serverName_;
  QLockFile lock_;
  QLocalServer server_;
};

}  // namespace kestrel
