// Step 2: the diagram definition.
#pragma once

#include <QWidget>

namespace qvx {

struct Session;

class Step2Window : public QWidget {
  Q_OBJECT
 public:
  explicit Step2Window(Session& session, QWidget* parent = nullptr);

 signals:
  void quitRequested();

 private:
  Session& session_;
};

}  // namespace qvx
