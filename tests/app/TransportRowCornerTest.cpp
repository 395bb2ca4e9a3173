/*
 * Tests that TransportRowCorner can move a row's trailing items into the menu bar's corner and
 * back. The window holds a menu bar and a host widget whose row has a Play button, three items and
 * a stretch. For each move, the least width the corner predicts must equal the row's least width
 * afterwards, and the items must be parented and shown where they were sent. After moving back,
 * the items must be in their old order. Finally, widening the host while the items sit in the
 * corner must bring them back.
 */
#include "app/form/TransportRowCorner.h"

#include "common/AppTestSupport.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace vxo {

// The least width the row reports for either place of its trailing items is
// the one it has once they are there, and they come back in their order;
// widened past its least width with them, the row's widget takes them back.
TEST(TransportRowCorner, TheRowsLeastWidthIsKnownBeforeTheItemsMoveAndTheyComeBackInOrder)
{
    test::appTestApplication();
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("File"));
    column->setMenuBar(bar);
    auto* host = new QWidget(&window);
    column->addWidget(host);
    auto* row = new QHBoxLayout(host);
    row->addWidget(new QPushButton(QStringLiteral("Play"), host));
    // Play holds index 0, so these items sit at indices 1 to 3, which the order check below relies
    // on.
    QList<QWidget*> items{new QLabel(QStringLiteral("State:"), host), new QLabel(QStringLiteral("RUNNING"), host),
                          new QPushButton(QStringLiteral("1.00x"), host)};
    for (QWidget* item : items)
        row->addWidget(item);
    row->addStretch();
    TransportRowCorner corner(bar, row, items);
    window.show();
    // Showing the window and processing events lets the layout settle before any width is read.
    QCoreApplication::processEvents();

    for (const bool toCorner : {true, false}) {
        const int predicted = corner.rowMinimumWidth(toCorner);
        // Asking for the current place checks the prediction against a width the row already
        // reports.
        const int stays = corner.rowMinimumWidth(corner.inCorner());
        EXPECT_EQ(stays, row->minimumSize().width());
        corner.moveToCorner(toCorner);
        EXPECT_EQ(corner.inCorner(), toCorner);
        EXPECT_EQ(row->minimumSize().width(), predicted) << (toCorner ? "in the corner" : "in the row");
        EXPECT_EQ(column->itemAt(0)->minimumSize().width(), predicted)
            << "the row's widget does not tell its new least width at once";
        EXPECT_EQ(corner.corner()->isVisibleTo(&window), toCorner);
        for (QWidget* item : items)
            EXPECT_EQ(bar->isAncestorOf(item), toCorner);
    }
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(row->indexOf(items[i]), 1 + i) << "item " << i << " came back out of its place";

    corner.moveToCorner(true);
    QCoreApplication::processEvents();
    // The host is set 40 pixels wider than the row needs with its items, so the corner should hand
    // them back.
    host->resize(corner.rowMinimumWidth(false) + 40, host->height());
    QCoreApplication::processEvents();
    EXPECT_FALSE(corner.inCorner()) << "a row wide enough for its items did not take them back";
}

} // namespace vxo
