#include "qtplatform/QtSoundList.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace kestrel {

void SoundPlayer::Load(const QUrl& source) {
  effect_ = new QSoundEffect(this);
  effect_->setSource(source);
}

void SoundPlayer::Play() { effect_->play(); }

void SoundPlayer::Drop() {
  delete effect_;
  effect_ = nullptr;
}

QtSoundList::QtSoundList(QStringList sources) : sources_(std::move(sources)) {
  thread_.setObjectName(QStringLiteral("sounds"));
  Load();
}

QtSoundList::~QtSoundList() {
  if (player_ == nullptr) return;
  // The output stops on its own thread, while that thread's loop still runs.
  QMetaObject::invokeMethod(player_, "Drop", Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
  delete player_;
}

QStringList QtSoundList::DefaultSources() {
  return {QStringLiteral("qrc:/sounds/ready.wav"), QStringLiteral("qrc:/sounds/attention.wav")};
}

bool QtSoundList::Load() {
  if (player_ != nullptr) return true;
  if (sources_.isEmpty()) return false;
  // Without an output device an effect would only report errors.
  if (QMediaDevices::audioOutputs().isEmpty()) return false;
  player_ = new SoundPlayer;
  player_->moveToThread(&thread_);
  thread_.start();
  QMetaObject::invokeMethod(player_, "Load", Qt::QueuedConnection,
                            Q_ARG(QUrl, QUrl(sources_.front())));
  return true;
}

void QtSoundList::PlayFirst() {
  if (QMediaDevices::audioOutputs().isEmpty()) return;
  if (!Load()) return;
  QMetaObject::invokeMethod(player_, "Play", Qt::QueuedConnection);
}

}  // namespace kestrel
