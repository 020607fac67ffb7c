#pragma once

class QWidget;
struct Settings;

// The notice that this version is uninstalled through the setup tool.
void showUninstallNotice(QWidget *parent);
// The warning shown when the program itself was started over the network;
// its check box sets OnServer so it is not shown again.
void showNetworkStartWarning(QWidget *parent, Settings &settings);
