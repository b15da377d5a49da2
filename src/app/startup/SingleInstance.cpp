#include "startup/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace kestrel {

namespace {

constexpr char kRaise[] = "raise\n";

QString ServerNameFor(const QString& folder) {
  // Short and free of path characters; one name per settings folder.
  const QByteArray hash =
      QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(), QCryptographicHash::Sha1);
  return "kestrel-" + QString::fromLatin1(hash.toHex().left(16));
}

}  // namespace

SingleInstance::SingleInstance(const QString& settingsFolder, QObject* parent)
    : QObject(parent),
      lockFileName_(QDir(settingsFolder).filePath("kestrel.lock")),
      serverName_(ServerNameFor(settingsFolder)),
      lock_(lockFileName_) {
  // A running copy's lock never goes stale by age; a dead copy's lock is
  // recognised by its process id.
  lock_.setStaleLockTime(0);
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

bool SingleInstance::Start() {
  if (!lock_.tryLock(0)) {
    if (lock_.error() != QLockFile::LockFailedError) {
      // No lock can be made here (a read-only folder): run unguarded.
      return true;
    }
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (socket.waitForConnected(1000)) {
      socket.write(kRaise);
      socket.waitForBytesWritten(1000);
      socket.disconnectFromServer();
    }
    return false;
  }
  // We hold the lock, so a socket left by a crashed copy is ours to remove.
  QLocalServer::removeServer(serverName_);
  server_.listen(serverName_);
  return true;
}

void SingleInstance::OnConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // The asking copy may have written and gone before this runs, so the
    // request is looked for on arrival, on every read and at the hang-up.
    auto take = [this, socket] {
      if (!socket->property("asked").toBool() && socket->readAll().contains("raise")) {
        socket->setProperty("asked", true);
        emit RaiseRequested();
      }
    };
    connect(socket, &QLocalSocket::readyRead, this, take);
    connect(socket, &QLocalSocket::disconnected, this, take);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    take();
  }
}

}  // namespace kestrel
