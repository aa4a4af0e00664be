// The report list of Step 1 (ListBoxHeadFile1) as the import's report view.
#pragma once

#include <QListWidget>

#include "import/import_state.h"
#include "qt/qtext.h"

namespace qvx {

class ListReportView : public ReportView {
 public:
  explicit ListReportView(QListWidget& list) : list_(list) {}
  void Show(const std::vector<std::string>& items, int widthPx) override {
    list_.clear();
    for (const auto& item : items) {
      auto* row = new QListWidgetItem(ToQString(item), &list_);
      row->setSizeHint(QSize(widthPx, kItemHeight));
    }
    const int h = kItemHeight * static_cast<int>(items.size()) + 2 * list_.frameWidth();
    list_.setFixedSize(widthPx, h);
    // Placed from the form's height: low on the form when it is tall, else above the bottom.
    if (const QWidget* form = list_.parentWidget()) {
      const int formHeight = form->height();
      const int top = formHeight / 2 - 150 < h ? formHeight - h - 100 : formHeight / 2 + 75;
      list_.move(kLeft, std::max(0, top));
    }
    list_.show();
    list_.raise();
  }
  void Hide() override {
    list_.hide();
    list_.clear();
  }

 private:
  static constexpr int kItemHeight = 13;
  static constexpr int kLeft = 64;
  QListWidget& list_;
};

}  // namespace qvx
