#include "step1/step1_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogs.h"
#include "app/install.h"
#include "session/installer.h"
#include "session/session.h"

namespace qvx {

TForm1::TForm1(Session& session, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), session_(session), dialogs_(dialogs) {
  setObjectName("TForm1");
  setWindowTitle("Step 1: Select File");
  setStyleSheet("TForm1 { background: #808080; }");
  resize(900, 640);

  auto* layout = new QVBoxLayout(this);
  auto* quit = new QPushButton("Quit Quorvix", this);
  quit->setObjectName("Button3QuitQuorvix");
  auto* newSet = new QPushButton("Start with a new set of data", this);
  newSet->setObjectName("Button1StartNewSet");
  newSet->setToolTip("Select a .qvx text file or an Excel.txt file (Tab separator)");
  auto* memorized = new QPushButton("Start with a memorized File Profile ", this);
  memorized->setObjectName("Button2StartMemorizedSet");
  memorized->setToolTip("Select a Setup.Qvx file in the memory area");
  startButtons_[0] = newSet;
  startButtons_[1] = memorized;
  startButtons_[2] = quit;

  auto* top = new QHBoxLayout;
  top->addWidget(quit);
  top->addStretch();
  layout->addLayout(top);
  layout->addStretch();

  panelInstall_ = new QWidget(this);
  panelInstall_->setObjectName("PanelInstall");
  panelInstall_->setAutoFillBackground(true);
  auto* installLayout = new QVBoxLayout(panelInstall_);
  auto* installText = new QLabel(
      "Quorvix is not installed in this folder yet.\nInstall creates its folders and reference "
      "files.",
      panelInstall_);
  auto* install = new QPushButton("Install", panelInstall_);
  install->setObjectName("ButtonInstall");
  auto* exitInstall = new QPushButton("Exit", panelInstall_);
  exitInstall->setObjectName("ButtonExitInstall");
  installLayout->addWidget(installText);
  auto* installButtons = new QHBoxLayout;
  installButtons->addWidget(install);
  installButtons->addWidget(exitInstall);
  installLayout->addLayout(installButtons);
  panelInstall_->hide();

  auto* middle = new QHBoxLayout;
  middle->addStretch();
  middle->addWidget(panelInstall_);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(newSet);
  buttons->addWidget(memorized);
  middle->addLayout(buttons);
  middle->addStretch();
  layout->addLayout(middle);
  layout->addStretch();

  connect(quit, &QPushButton::clicked, this, &TForm1::quitRequested);
  connect(newSet, &QPushButton::clicked, this, &TForm1::Button1StartNewSetClick);
  connect(memorized, &QPushButton::clicked, this, &TForm1::Button2StartMemorizedSetClick);
  connect(install, &QPushButton::clicked, this, &TForm1::ButtonInstallClick);
  connect(exitInstall, &QPushButton::clicked, this, &TForm1::ButtonExitInstallClick);
}

bool TForm1::CheckInstallationAndOfferInstall() {
  session_.flags.InstallationOk = CheckInstallation(session_.paths.RootPath);
  panelInstall_->setVisible(!session_.flags.InstallationOk);
  return session_.flags.InstallationOk;
}

void TForm1::Button1StartNewSetClick() {
  if (!CheckInstallationAndOfferInstall()) return;
  session_.flags.NewDataSet = true;
}

void TForm1::Button2StartMemorizedSetClick() {
  if (!CheckInstallationAndOfferInstall()) return;
  session_.flags.NewDataSet = false;
}

void TForm1::ButtonInstallClick() {
  const InstallReport report = InstallDefaults(session_.paths, session_.flags);
  if (!report.ok()) {
    std::string text;
    for (const auto& e : report.errors) text += e + "\n";
    dialogs_.Inform("Install", text);
    return;
  }
  panelInstall_->hide();
  ShowStartButtons(true);
}

void TForm1::ButtonExitInstallClick() {
  panelInstall_->hide();
}

void TForm1::ShowStartButtons(bool visible) {
  for (QWidget* b : startButtons_) b->setVisible(visible);
}

}  // namespace qvx
