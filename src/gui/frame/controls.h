// Small things every window does to its controls.
#pragma once

#include <QAbstractButton>
#include <QButtonGroup>
#include <QColor>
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

}  // namespace qvx
