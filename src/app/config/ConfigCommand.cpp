#include "config/ConfigCommand.h"

#include <QComboBox>
#include <QLabel>

#include "config/TConfig.h"
#include "qtplatform/CentreOn.h"

namespace kestrel {

void ShowSelectedPort(const TConfig& config, QLabel& comPane) {
  comPane.setText(config.cbComPort->currentIndex() < 0 ? QString()
                                                       : config.cbComPort->currentText());
}

void ActConfigExecute(TConfig& config, const QWidget& main, QLabel& comPane, int& portIndex) {
  CentreOn(config, main);
  // The result does not matter: what the user changed is already in force.
  config.exec();
  ShowSelectedPort(config, comPane);
  portIndex = config.cbComPort->currentIndex();
}

}  // namespace kestrel
