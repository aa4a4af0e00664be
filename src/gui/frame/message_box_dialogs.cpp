#include "frame/message_box_dialogs.h"

#include <QMessageBox>

#include "qt/qtext.h"

namespace qvx {

Answer MessageBoxDialogs::Ask(Question, std::string_view caption, std::string_view text,
                              Buttons buttons) {
  QMessageBox::StandardButtons set = QMessageBox::Ok;
  switch (buttons) {
    case Buttons::Ok:
      set = QMessageBox::Ok;
      break;
    case Buttons::OkCancel:
      set = QMessageBox::Ok | QMessageBox::Cancel;
      break;
    case Buttons::YesNo:
      set = QMessageBox::Yes | QMessageBox::No;
      break;
    case Buttons::YesNoCancel:
      set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
    case Buttons::RetryCancel:
      set = QMessageBox::Retry | QMessageBox::Cancel;
      break;
  }
  QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), set, parent_);
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Retry:
      return Answer::Retry;
    default:
      return Answer::Ok;
  }
}

}  // namespace qvx
