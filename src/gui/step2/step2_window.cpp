#include "step2/step2_window.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace qvx {

Step2Window::Step2Window(Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setObjectName("TForm2");
  setWindowTitle("Step 2: Select Diagram");
  resize(900, 640);
  auto* layout = new QVBoxLayout(this);
  auto* quit = new QPushButton("Quit Quorvix", this);
  quit->setObjectName("ButtonQuitQuorvix");
  layout->addWidget(quit);
  layout->addStretch();
  connect(quit, &QPushButton::clicked, this, &Step2Window::quitRequested);
}

}  // namespace qvx
