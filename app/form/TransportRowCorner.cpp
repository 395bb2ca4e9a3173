#include "app/form/TransportRowCorner.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLayoutItem>
#include <QMenuBar>

#include <algorithm>

namespace vxo {

namespace {

// Clear of the window's right edge, as the row is of the viewport's.
constexpr int kCornerRightMargin = 6;

} // namespace

TransportRowCorner::TransportRowCorner(QMenuBar* bar, QBoxLayout* row, const QList<QWidget*>& items)
    : bar_(bar), row_(row), items_(items), corner_(new QWidget(bar))
{
    firstIndex_ = items_.isEmpty() ? 0 : std::max(0, row_->indexOf(items_.front()));
    auto* layout = new QHBoxLayout(corner_);
    layout->setContentsMargins(0, 0, kCornerRightMargin, 0);
    layout->setSpacing(row_->spacing());
    corner_->hide();
    if (row_->parentWidget() != nullptr)
        row_->parentWidget()->installEventFilter(this);
}

void TransportRowCorner::moveToCorner(bool corner)
{
    if (corner == inCorner_)
        return;
    inCorner_ = corner;
    for (int i = 0; i < items_.size(); ++i) {
        QWidget* item = items_[i];
        if (corner) {
            row_->removeWidget(item);
            corner_->layout()->addWidget(item);
        } else {
            corner_->layout()->removeWidget(item);
            row_->insertWidget(firstIndex_ + i, item);
        }
        item->show();
    }
    // The menu bar sizes itself to a corner widget it holds, shown or not.
    bar_->setCornerWidget(corner ? corner_ : nullptr, Qt::TopRightCorner);
    corner_->setVisible(corner);
    // The row's widget tells its new least width at once, not at the next
    // pass of the event loop: the window's dock layout is made from it now.
    if (QWidget* widget = row_->parentWidget(); widget != nullptr && widget->layout() != nullptr)
        widget->layout()->activate();
}

int TransportRowCorner::itemsWidth() const
{
    int width = 0;
    for (QWidget* item : items_)
        width += QWidgetItem(item).minimumSize().width() + std::max(0, row_->spacing());
    return width;
}

int TransportRowCorner::rowMinimumWidth(bool corner) const
{
    const int now = row_->minimumSize().width();
    if (corner == inCorner_)
        return now;
    return corner ? now - itemsWidth() : now + itemsWidth();
}

bool TransportRowCorner::eventFilter(QObject* watched, QEvent* event)
{
    // The row's widget, made wider by a dragged separator or a larger
    // window, takes its items back where its width holds them beside the
    // buttons; the widget's least width is then no more than it has.
    if (inCorner_ && event->type() == QEvent::Resize && watched == row_->parentWidget()) {
        const auto* widget = row_->parentWidget();
        if (widget->width() >= widget->minimumSizeHint().width() + itemsWidth())
            moveToCorner(false);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vxo
