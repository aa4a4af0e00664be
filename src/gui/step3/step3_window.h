// Step 3: the diagram on screen and its tools.
#pragma once

#include <QWidget>

namespace qvx {

struct Session;

class TForm3 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm3(Session& session, QWidget* parent = nullptr);

 signals:
  void quitRequested();
  void newDiagramRequested();

 private:
  Session& session_;
};

}  // namespace qvx
