// Small things every window does to its controls.
#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
#include <QLayout>
#include <QPalette>
#include <QWidget>

namespace qvx {

// A radio group's buttons all unchecked: no item chosen (an exclusive group cannot otherwise
// go back to that state).
inline void ClearGroup(QButtonGroup* group) {
  group->setExclusive(false);
  for (QAbstractButton* b : group->buttons()) b->setChecked(false);
  group->setExclusive(true);
}

// The color of an entry field's text (the pending / committed / reset convention).
inline void SetTextColor(QWidget* w, const QColor& color) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::Text, color);
  palette.setColor(QPalette::WindowText, color);
  w->setPalette(palette);
}

// A panel over the diagram takes the size of the controls it shows now. Controls shown or
// hidden a moment ago have not reached the nested layouts' sizes yet, so the layouts forget
// theirs first.
inline void FitToContents(QWidget* panel) {
  if (QLayout* layout = panel->layout()) {
    layout->invalidate();
    layout->activate();
  }
  panel->adjustSize();
}

}  // namespace qvx
