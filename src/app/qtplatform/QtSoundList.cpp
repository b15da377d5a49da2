#include "qtplatform/QtSoundList.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace kestrel {

QtSoundList::QtSoundList(QStringList sources) : sources_(std::move(sources)) {}

QtSoundList::~QtSoundList() = default;

QStringList QtSoundList::DefaultSources() {
  return {QStringLiteral("qrc:/sounds/ready.wav"), QStringLiteral("qrc:/sounds/attention.wav")};
}

void QtSoundList::PlayFirst() {
  if (sources_.isEmpty()) return;
  // Without an output device an effect would only report errors.
  if (QMediaDevices::audioOutputs().isEmpty()) return;
  if (!first_) {
    first_ = std::make_unique<QSoundEffect>();
    first_->setSource(QUrl(sources_.front()));
  }
  // Plays once loaded when the file is still loading.
  first_->play();
}

}  // namespace kestrel
