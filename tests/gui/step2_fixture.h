// One fresh Step-2 window on a freshly imported table, and the clicks the tests share.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include "app/dialogs.h"
#include "gui/tab_order.h"
#include "session/installer.h"
#include "session/workflow.h"
#include "step2/step2_window.h"
#include "support/temp_dir.h"

namespace qvx {

const std::filesystem::path kSuite =
    std::filesystem::path(QVX_TEST_DATA) / "session" / "small_suite.txt";

// One fresh window on a freshly imported table.
struct Fixture {
  Fixture() {
    (void)EnsureInstalled(dir / "root");
    imported = workflow.Import({kSuite}).ok();
    form.Start();
    form.show();
  }
  template <class T = QWidget>
  T* Find(const QString& name) {
    return form.findChild<T*>(name);
  }
  void ClickRadio(const QString& name) {
    auto* radio = Find<QRadioButton>(name);
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
  }
  void Kind(DiagramKind kind) {
    ClickRadio(QString("RadioGroupTypeDiagItem%1").arg(static_cast<int>(kind)));
  }
  void Operator(int item) { ClickRadio(QString("RadioGroupOperatorsItem%1").arg(item)); }
  void Type(const char* field, const QString& text) {
    auto* memo = Find<QLineEdit>(field);
    QTest::mouseClick(memo, Qt::LeftButton);
    QTest::keyClicks(memo, text);
    QTest::keyClick(memo, Qt::Key_Return);
  }
  void ClickVariable(const char* list, const QString& name) {
    auto* box = Find<QListWidget>(list);
    const QList<QListWidgetItem*> found = box->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    box->scrollToItem(found.first());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {},
                      box->visualItemRect(found.first()).center());
  }
  bool Red(const char* field) {
    return Find<QLineEdit>(field)->palette().color(QPalette::Text) == QColor(Qt::red);
  }
  int Asked(Question question) const {
    int n = 0;
    for (const auto& m : dialogs.Messages()) n += m.question == question;
    return n;
  }

  QStringList UnreachedByTab() { return test::UnreachedByTab(form); }

  test::TempDir dir;
  ScriptedDialogs dialogs;
  DiagramWorkflow workflow{dir / "root", dialogs, WorkflowPolicy{true}};
  bool imported = false;
  Step2Window form{workflow};
};

}  // namespace qvx
