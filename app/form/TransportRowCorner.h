#pragma once

#include <QList>
#include <QObject>

class QBoxLayout;
class QEvent;
class QMenuBar;
class QWidget;

namespace vxo {

// Moves the transport row's trailing items (the state and the speed, with
// their captions) between the row and the menu bar's top-right corner. A
// window too narrow for the whole row beside a readable side column keeps
// the buttons in the row and shows the rest in the menu bar, which has room
// to spare beside its three menus: no line of the viewport's height is
// spent on a second row. The items go back into the row by themselves once
// the row's widget is wide enough for them again. Owned by the caller,
// without a parent; the corner's widget is a child of the menu bar.
class TransportRowCorner : public QObject {
public:
    // `items` stand next to each other in `row`, in this order.
    TransportRowCorner(QMenuBar* bar, QBoxLayout* row, const QList<QWidget*>& items);

    bool inCorner() const { return inCorner_; }
    // Moves the items into the corner or back into the row, in their order.
    void moveToCorner(bool corner);
    // The row's least width with the items in it, or in the corner.
    int rowMinimumWidth(bool corner) const;
    // The corner's widget, shown while it holds the items.
    const QWidget* corner() const { return corner_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the items add to the row's least width, spacing included.
    int itemsWidth() const;

    QMenuBar* bar_;
    QBoxLayout* row_;
    QList<QWidget*> items_;
    QWidget* corner_;
    // Where the first item stands in the row.
    int firstIndex_ = 0;
    bool inCorner_ = false;
};

} // namespace vxo
