#pragma once

#include <QPointer>
#include <QWidget>

#include "app/dialogs.h"

namespace qvx {

// Shows every message of the core as a modal message box over `parent`.
class MessageBoxDialogs : public Dialogs {
 public:
  explicit MessageBoxDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  Answer Ask(Question question, std::string_view caption, std::string_view text,
             Buttons buttons) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace qvx
