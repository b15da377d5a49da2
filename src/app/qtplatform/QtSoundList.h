#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "operations/IActionsView.h"

class QSoundEffect;

namespace kestrel {

// The main window's stored sounds (WaveList) through Qt Multimedia: the sounds
// built into the program, ready.wav first and attention.wav second.
class QtSoundList : public ISoundList {
 public:
  explicit QtSoundList(QStringList sources = DefaultSources());
  ~QtSoundList() override;
  QtSoundList(const QtSoundList&) = delete;
  QtSoundList& operator=(const QtSoundList&) = delete;

  static QStringList DefaultSources();
  const QStringList& Sources() const { return sources_; }

  // Starts the first sound without waiting for its end; nothing at all where
  // the machine has no audio output.
  void PlayFirst() override;

 private:
  QStringList sources_;
  // Made at the first play: a program that never plays starts no audio.
  std::unique_ptr<QSoundEffect> first_;
};

}  // namespace kestrel
