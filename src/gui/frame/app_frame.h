// The program frame: one session and its three step windows.
#pragma once

#include <QObject>
#include <filesystem>
#include <memory>

#include "frame/message_box_dialogs.h"
#include "session/workflow.h"
#include "step1/step1_window.h"
#include "step2/step2_window.h"
#include "step3/step3_window.h"

namespace qvx {

class AppFrame : public QObject {
  Q_OBJECT
 public:
  explicit AppFrame(const std::filesystem::path& root, QObject* parent = nullptr);
  ~AppFrame() override;

  // Shows Step 1 (with the install panel when the installation is missing).
  void Start();

  DiagramWorkflow& workflow() { return workflow_; }
  Step1Window& step1() { return *form1_; }
  Step2Window& step2() { return *form2_; }
  Step3Window& step3() { return *form3_; }

 signals:
  // "Quit Quorvix" or "Exit QVX": the program ends at once, saving and asking nothing.
  void quitRequested();

 private:
  MessageBoxDialogs dialogs_;
  DiagramWorkflow workflow_;
  std::unique_ptr<Step1Window> form1_;
  std::unique_ptr<Step2Window> form2_;
  std::unique_ptr<Step3Window> form3_;
};

}  // namespace qvx
