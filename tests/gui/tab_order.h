// Tab through a window as a keyboard user would.
#pragma once

#include <QApplication>
#include <QRadioButton>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace qvx::test {

// The visible controls of `window` that take focus by Tab and that Tab, pressed from the first
// one, never reaches (by objectName, or class name when unnamed). A radio group is one Tab stop,
// its items are chosen with the arrow keys, as everywhere in Qt.
inline QStringList UnreachedByTab(QWidget& window) {
  const auto stop = [](QWidget* w) {
    return qobject_cast<QRadioButton*>(w) != nullptr ? w->parentWidget() : w;
  };
  QList<QWidget*> wanted;
  for (QWidget* w : window.findChildren<QWidget*>())
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
      wanted << w;
  if (wanted.isEmpty()) return {};
  window.activateWindow();
  wanted.first()->setFocus(Qt::TabFocusReason);
  QSet<QWidget*> reached;
  for (int i = 0; i < 4 * wanted.size(); ++i) {
    QWidget* now = QApplication::focusWidget();
    if (now == nullptr) break;
    reached.insert(stop(now));
    QTest::keyClick(now, Qt::Key_Tab);
  }
  QStringList missing;
  for (QWidget* w : wanted)
    if (!reached.contains(stop(w)))
      missing << (w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName());
  return missing;
}

}  // namespace qvx::test
