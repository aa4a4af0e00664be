#include "frame/app_frame.h"

namespace qvx {

AppFrame::AppFrame(const std::filesystem::path& root, QObject* parent)
    : QObject(parent), workflow_(root, dialogs_) {
  // The three windows are top-level and live as long as the frame.
  form1_ = std::make_unique<TForm1>(workflow_);
  form2_ = std::make_unique<TForm2>(workflow_.session());
  form3_ = std::make_unique<TForm3>(workflow_.session());
  dialogs_.SetParent(form1_.get());
  connect(form1_.get(), &TForm1::quitRequested, this, &AppFrame::quitRequested);
  connect(form2_.get(), &TForm2::quitRequested, this, &AppFrame::quitRequested);
  connect(form3_.get(), &TForm3::quitRequested, this, &AppFrame::quitRequested);
  connect(form1_.get(), &TForm1::dataAccepted, this, [this] { form2_->show(); });
  connect(form3_.get(), &TForm3::newDiagramRequested, this, [this] {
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
