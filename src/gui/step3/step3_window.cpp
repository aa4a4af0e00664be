#include "step3/step3_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvx {

Step3Window::Step3Window(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName("TForm3");
  setWindowTitle("Step3: Draw Diagram");
  resize(1200, 900);
  auto* layout = new QVBoxLayout(this);
  auto* buttons = new QHBoxLayout;
  auto* next = new QPushButton("New Diag", this);
  next->setObjectName("ButtonNext");
  auto* exit = new QPushButton("Exit QVX", this);
  exit->setObjectName("ButtonExit");
  buttons->addWidget(next);
  buttons->addWidget(exit);
  buttons->addStretch();
  layout->addLayout(buttons);
  layout->addStretch();
  connect(exit, &QPushButton::clicked, this, &Step3Window::quitRequested);
  connect(next, &QPushButton::clicked, this, &Step3Window::newDiagramRequested);
}

}  // namespace qvx
