#include "qtlink/QtSerialPort.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <cerrno>

#ifdef __linux__
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

#include "link/EComPort.h"

namespace kestrel {

namespace {

// The operating system's number for a Qt port error, as near as Qt tells it.
int OsError(QSerialPort::SerialPortError e) {
  switch (e) {
    case QSerialPort::NoError:
      return 0;
    case QSerialPort::DeviceNotFoundError:
      return ENOENT;
    case QSerialPort::PermissionError:
      return EACCES;
    case QSerialPort::OpenError:
      return EBUSY;
    case QSerialPort::NotOpenError:
      return EBADF;
    case QSerialPort::ResourceError:
      return EIO;
    case QSerialPort::TimeoutError:
      return ETIMEDOUT;
    case QSerialPort::UnsupportedOperationError:
      return ENOTTY;
    default:
      return EIO;
  }
}

// Where the named port lives. Qt's port info knows only the ports it lists,
// and a pseudo-terminal is not among them.
QString SystemLocation(const QString& name) {
#ifdef Q_OS_UNIX
  return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/dev/") + name;
#else
  return name;
#endif
}

bool LooksLikePseudoTerminal(const QString& location) {
#ifdef Q_OS_UNIX
  const QString real = QFileInfo(location).canonicalFilePath();
  return real.startsWith(QLatin1String("/dev/pts/")) ||
         real.startsWith(QLatin1String("/dev/pty")) || real.startsWith(QLatin1String("/dev/ttyp"));
#else
  Q_UNUSED(location);
  return false;
#endif
}

// USB serial adapters hold received bytes for their latency timer (16 ms by
// default), which every reply of a transaction waits out; asked for low
// latency, the common drivers pass them on within a millisecond. A port
// without the setting (a pseudo-terminal) refuses, which is no failure.
bool RequestLowLatency([[maybe_unused]] const QSerialPort& port) {
#ifdef __linux__
  const int fd = port.handle();
  serial_struct serial{};
  if (fd < 0 || ioctl(fd, TIOCGSERIAL, &serial) != 0) return false;
  if ((serial.flags & ASYNC_LOW_LATENCY) != 0) return true;
  serial.flags |= ASYNC_LOW_LATENCY;
  return ioctl(fd, TIOCSSERIAL, &serial) == 0;
#else
  return false;
#endif
}

}  // namespace

QtSerialPort::QtSerialPort() = default;

void QtSerialPort::Fail(int code) {
  const int os = OsError(port_.error());
  port_.clearError();
  throw EComPort(code, os);
}

void QtSerialPort::Open() {
  if (port_.isOpen()) return;
  if (name_.empty()) throw EComPort(CE_OPEN_FAILED, ENOENT);
  const QString name = QString::fromStdString(name_);
  port_.setPortName(name);
  if (!port_.open(QIODevice::ReadWrite)) Fail(CE_OPEN_FAILED);
  pty_ = LooksLikePseudoTerminal(SystemLocation(name));
  const bool lineOk = port_.setBaudRate(baud_) && port_.setDataBits(QSerialPort::Data8) &&
                      port_.setParity(QSerialPort::NoParity) &&
                      port_.setStopBits(QSerialPort::OneStop) &&
                      port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!lineOk) {
    const int os = OsError(port_.error());
    port_.close();
    throw EComPort(CE_SET_STATE_FAILED, os);
  }
  try {
    SetLine(port_.setDataTerminalReady(false));
    SetLine(port_.setRequestToSend(false));
  } catch (const EComPort&) {
    port_.close();
    throw;
  }
  lowLatency_ = RequestLowLatency(port_);
  port_.clear(QSerialPort::AllDirections);
  NotifyAfterOpen();
}

void QtSerialPort::SetLine(bool ok) {
  // A pseudo-terminal has no modem lines: there, and only there, that is no failure.
  if (ok || pty_) {
    port_.clearError();
    return;
  }
  Fail(CE_ESCAPE_FAILED);
}

void QtSerialPort::Close() {
  if (!port_.isOpen()) return;
  port_.close();
  port_.clearError();
  NotifyAfterClose();
}

void QtSerialPort::ClearBuffers() {
  if (!port_.clear(QSerialPort::AllDirections)) Fail(CE_PURGE_FAILED);
}

void QtSerialPort::SetRts(bool on) {
  if (!port_.isOpen()) Fail(CE_ESCAPE_FAILED);
  SetLine(port_.setRequestToSend(on));
}

void QtSerialPort::AbortAllAsync() {
  if (!port_.isOpen()) return;
  if (!port_.clear(QSerialPort::AllDirections)) Fail(CE_PURGE_FAILED);
}

void QtSerialPort::WriteStr(const std::string& s) {
  if (s.empty()) return;
  if (!port_.isOpen()) throw EComPort(CE_WRITE_FAILED, EBADF);
  if (port_.write(s.data(), static_cast<qint64>(s.size())) != static_cast<qint64>(s.size()))
    Fail(CE_WRITE_FAILED);
  // Hand the bytes to the driver now; wait only for what it cannot take at once.
  port_.flush();
  // As the line allows: 100 ms a byte plus a second.
  QDeadlineTimer deadline(100 * static_cast<qint64>(s.size()) + 1000);
  while (port_.bytesToWrite() > 0) {
    if (!port_.waitForBytesWritten(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0))))
      Fail(CE_WRITE_FAILED);
  }
}

int QtSerialPort::ReadByte(int timeoutMs) {
  if (!port_.isOpen()) throw EComPort(CE_READ_FAILED, EBADF);
  QDeadlineTimer deadline(std::max(timeoutMs, 0));
  while (port_.bytesAvailable() == 0) {
    // A spent timeout still looks once: a byte may wait in the driver.
    const qint64 left = std::max<qint64>(deadline.remainingTime(), 0);
    if (!port_.waitForReadyRead(static_cast<int>(left))) {
      const auto e = port_.error();
      if (e != QSerialPort::TimeoutError && e != QSerialPort::NoError) Fail(CE_READ_FAILED);
      port_.clearError();
      if (left == 0 || deadline.hasExpired()) return -1;
    }
  }
  char c = 0;
  if (port_.read(&c, 1) != 1) Fail(CE_READ_FAILED);
  return static_cast<unsigned char>(c);
}

}  // namespace kestrel
