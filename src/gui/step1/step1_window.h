// Step 1: the main window, where every import starts.
#pragma once

#include <QWidget>

namespace qvx {

struct Session;
class Dialogs;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  TForm1(Session& session, Dialogs& dialogs, QWidget* parent = nullptr);

  // Shows the install panel when the installation is missing; true when it is complete.
  bool CheckInstallationAndOfferInstall();

 signals:
  void quitRequested();

 private:
  void Button1StartNewSetClick();
  void Button2StartMemorizedSetClick();
  void ButtonInstallClick();
  void ButtonExitInstallClick();
  void ShowStartButtons(bool visible);

  Session& session_;
  Dialogs& dialogs_;
  QWidget* panelInstall_ = nullptr;
  QWidget* startButtons_[3] = {};
};

}  // namespace qvx
