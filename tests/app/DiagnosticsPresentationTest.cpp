// The diagnostics table's rows stay as tall as their wrapped texts whatever
// was written before: the heights a table reaches through values rewritten,
// labels changed, rows inserted and the font grown are those of a table
// built at once with the texts it ends with.

#include "app/form/DiagnosticsPresentation.h"

#include "common/AppTestSupport.h"

#include <QFont>
#include <QStringList>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vxo {
namespace {

using Rows = std::vector<QStringList>;

void writeRow(QTableWidget& table, int row, const QStringList& texts)
{
    for (int column = 0; column < 3; ++column) {
        if (!table.item(row, column))
            table.setItem(row, column, new QTableWidgetItem);
        table.item(row, column)->setText(texts[column]);
    }
}

// A table of these rows presented from its start.
std::unique_ptr<QTableWidget> tableOf(const Rows& rows, int width, int pointSize)
{
    auto table = std::make_unique<QTableWidget>(static_cast<int>(rows.size()), 3);
    QFont font = table->font();
    font.setPointSize(pointSize);
    table->setFont(font);
    table->resize(width, 400);
    table->show();
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
        writeRow(*table, row, rows[static_cast<std::size_t>(row)]);
    new DiagnosticsPresentation(
        table.get(), [] { return std::vector<int>{}; }, [](int) { return false; });
    return table;
}

std::vector<int> heightsOf(const QTableWidget& table)
{
    std::vector<int> heights;
    for (int row = 0; row < table.rowCount(); ++row)
        heights.push_back(table.rowHeight(row));
    return heights;
}

TEST(DiagnosticsPresentation, RowsAreAsTallAsTheTextsTheyEndWithWhateverCameBefore)
{
    test::appTestApplication();
    // The longest label sets its column's width, so that the other label
    // changes below leave the widths as they are.
    const QString longest = QStringLiteral("a label of many words that wraps over several lines in its column");
    const QString wrapping = QStringLiteral("a label that wraps once or twice");
    auto table = tableOf({{"Energy", longest, "1"}, {"Norm", "sum", "1"}}, 320, 10);
    const auto expectAsBuilt = [&](const Rows& rows, int width, int pointSize, const char* after) {
        EXPECT_EQ(heightsOf(*table), heightsOf(*tableOf(rows, width, pointSize))) << after;
    };
    for (int tick = 0; tick < 3; ++tick) // values rewritten, as ticks do
        writeRow(*table, 1, {"Norm", "sum", QString::number(tick)});
    writeRow(*table, 1, {"Norm", wrapping, "2"});
    expectAsBuilt({{"Energy", longest, "1"}, {"Norm", wrapping, "2"}}, 320, 10, "a label changed");
    // A row inserted and another removed: as many rows, each moved up.
    table->insertRow(2);
    table->removeRow(0);
    writeRow(*table, 1, {"Time", "t", "0.5"});
    writeRow(*table, 0, {"Norm", wrapping, "3"});
    expectAsBuilt({{"Norm", wrapping, "3"}, {"Time", "t", "0.5"}}, 320, 10, "rows moved");
    table->resize(200, 400);
    writeRow(*table, 0, {"Norm", wrapping, "4"});
    expectAsBuilt({{"Norm", wrapping, "4"}, {"Time", "t", "0.5"}}, 200, 10, "a narrower table");
    QFont font = table->font();
    font.setPointSize(16);
    table->setFont(font);
    writeRow(*table, 0, {"Norm", wrapping, "5"});
    expectAsBuilt({{"Norm", wrapping, "5"}, {"Time", "t", "0.5"}}, 200, 16, "a larger font");
}

} // namespace
} // namespace vxo
