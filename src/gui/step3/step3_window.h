// Step 3: the diagram on screen and its tools.
#pragma once

#include <QWidget>

namespace qvx {

struct Session;

class Step3Window : public QWidget {
  Q_OBJECT
 public:
  explicit Step3Window(Session& session, QWidget* parent = nullptr);

 signals:
  void quitRequested();
  void newDiagramRequested();

 private:
  Session& session_;
};

}  // namespace qvx
