#include "frame/app_frame.h"

namespace qvx {

AppFrame::AppFrame(const std::filesystem::path& root, QObject* parent)
    : QObject(parent), workflow_(root, dialogs_) {
  // The three windows are top-level and live as long as the frame.
  form1_ = std::make_unique<Step1Window>(workflow_);
  form2_ = std::make_unique<Step2Window>(workflow_);
  form3_ = std::make_unique<Step3Window>(workflow_);
  dialogs_.SetParent(form1_.get());
  connect(form1_.get(), &Step1Window::quitRequested, this, &AppFrame::quitRequested);
  connect(form2_.get(), &Step2Window::quitRequested, this, &AppFrame::quitRequested);
  connect(form3_.get(), &Step3Window::quitRequested, this, &AppFrame::quitRequested);
  connect(form1_.get(), &Step1Window::dataAccepted, this, [this] {
    form2_->Start();
    form2_->showMaximized();
  });
  connect(form2_.get(), &Step2Window::drawRequested, this, [this] {
    form3_->showMaximized();
    form3_->StartDiagram();
  });
  connect(form3_.get(), &Step3Window::newDiagramRequested, this, [this] {
    form3_->hide();
    form2_->show();
  });
}

AppFrame::~AppFrame() = default;

void AppFrame::Start() {
  form1_->showMaximized();
  form1_->CheckInstallationAndOfferInstall();
}

}  // namespace qvx
