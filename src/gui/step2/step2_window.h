// Step 2: the diagram definition.
#pragma once

#include <QWidget>

namespace qvx {

struct Session;

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm2(Session& session, QWidget* parent = nullptr);

 signals:
  void quitRequested();

 private:
  Session& session_;
};

}  // namespace qvx
