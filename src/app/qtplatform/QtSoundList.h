#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include "platform/ISoundList.h"

class QSoundEffect;

namespace kestrel {

// QtSoundList's side on its sound thread: the effect is made, played and
// deleted there, so its audio output and that output's timers run on that
// thread's loop.
class SoundPlayer : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE void Load(const QUrl& source);
  // Plays once loaded when the file is still loading.
  Q_INVOKABLE void Play();
  Q_INVOKABLE void Drop();

 private:
  QSoundEffect* effect_ = nullptr;
};

// The main window's stored sounds (WaveList) through Qt Multimedia: the sounds
// built into the program, ready.wav first and attention.wav second.
//
// The first sound is loaded when the list is made and plays on a thread of its
// own: the READY pause that follows the play blocks the GUI thread, and Qt's
// audio output needs a running event loop to open its stream and feed it.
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
  // Starts the sound thread and loads the first sound there, once, where the
  // machine has an audio output.
  bool Load();

  QStringList sources_;
  QThread thread_;
  SoundPlayer* player_ = nullptr;  // lives on thread_
};

}  // namespace kestrel
