#pragma once

class QLabel;
class QWidget;

namespace kestrel {

class TConfig;

// The Configuration command: shows the dialog modally, centred on the main
// window, then takes the port choice into portIndex (-1 for none) and comPane.
void ActConfigExecute(TConfig& config, const QWidget& main, QLabel& comPane, int& portIndex);

// The port name for ComPane: the selected entry's text, empty when none.
void ShowSelectedPort(const TConfig& config, QLabel& comPane);

}  // namespace kestrel
