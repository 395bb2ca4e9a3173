// The form's contract with the main window, the experiment documents and the
// saved window state, checked on the bare form against the tables of the
// form builder itself (written as JSON at build time): object names, classes
// and parents, combo items, tab and page orders, default indices, texts,
// tooltips, spin box ranges, steps, decimals and defaults. The compiled form
// is what uic made of the committed .ui, so a .ui that drifts from the
// builder fails here.

#include "FormTestSupport.h"

#include "plots/QuantumAharonovBohmPlotWidget.h"
#include "plots/QuantumAndersonPlotWidget.h"
#include "plots/QuantumBackflowPlotWidget.h"
#include "plots/QuantumBerryPhasePlotWidget.h"
#include "plots/QuantumBilliardPlotWidget.h"
#include "plots/QuantumBlochPlotWidget.h"
#include "plots/QuantumBouncerPlotWidget.h"
#include "plots/QuantumBoundStatePlotWidget.h"
#include "plots/QuantumCrossSectionPlotWidget.h"
#include "plots/QuantumDiracMasslessComparisonPlotWidget.h"
#include "plots/QuantumDoubleWellPlotWidget.h"
#include "plots/QuantumDrivePlotWidget.h"
#include "plots/QuantumHallEdgePlotWidget.h"
#include "plots/QuantumKapitzaDiracPlotWidget.h"
#include "plots/QuantumKickedRotorPlotWidget.h"
#include "plots/QuantumKleinAngleScanPlotWidget.h"
#include "plots/QuantumKleinHeightScanPlotWidget.h"
#include "plots/QuantumKleinMassScanPlotWidget.h"
#include "plots/QuantumKleinTunnelingPlotWidget.h"
#include "plots/QuantumLandauPlotWidget.h"
#include "plots/QuantumLandauZenerPlotWidget.h"
#include "plots/QuantumLoschmidtPlotWidget.h"
#include "plots/QuantumMoshinskyPlotWidget.h"
#include "plots/QuantumQuenchPlotWidget.h"
#include "plots/QuantumRabiPlotWidget.h"
#include "plots/QuantumRamseyPlotWidget.h"
#include "plots/QuantumResonancePlotWidget.h"
#include "plots/QuantumRevivalPlotWidget.h"
#include "plots/QuantumScarPlotWidget.h"
#include "plots/QuantumStueckelbergPlotWidget.h"
#include "plots/QuantumTalbotPlotWidget.h"
#include "plots/QuantumTimeSeriesPlotWidget.h"
#include "plots/QuantumVortexPlotWidget.h"
#include "plots/QuantumZenoPlotWidget.h"
#include "plots/QuantumZitterbewegungPlotWidget.h"
#include "view/QuantumGLView.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vxo::test {
namespace {

// Classes without a meta-object of their own are recognised by their type.
template <typename T>
bool isA(const QObject* object)
{
    // Since dynamic_cast also accepts derived classes, an object of any class derived from T
    // passes as a T.
    return dynamic_cast<const T*>(object) != nullptr;
}

// Returns whether the object belongs to the class the contract names. A name listed in the table
// below is checked through its C++ type. Any other name must equal the class name the meta-object
// reports, so a subclass with its own meta-object does not pass as its base.
bool hasClass(const QObject* object, const std::string& className)
{
    // Built once, on the first call, and shared by every test. Each key is the namespace-qualified
    // name as the contract writes it, mapped to the matching isA instantiation.
    static const std::map<std::string, bool (*)(const QObject*)> byType = {
        {"vxo::QuantumGLView", isA<QuantumGLView>},
        // Plot widgets of the analysis pages
        {"vxo::QuantumAharonovBohmPlotWidget", isA<QuantumAharonovBohmPlotWidget>},
        {"vxo::QuantumAndersonPlotWidget", isA<QuantumAndersonPlotWidget>},
        {"vxo::QuantumBackflowPlotWidget", isA<QuantumBackflowPlotWidget>},
        {"vxo::QuantumBerryPhasePlotWidget", isA<QuantumBerryPhasePlotWidget>},
        {"vxo::QuantumBilliardPlotWidget", isA<QuantumBilliardPlotWidget>},
        {"vxo::QuantumBlochPlotWidget", isA<QuantumBlochPlotWidget>},
        {"vxo::QuantumBouncerPlotWidget", isA<QuantumBouncerPlotWidget>},
        {"vxo::QuantumBoundStatePlotWidget", isA<QuantumBoundStatePlotWidget>},
        {"vxo::QuantumCrossSectionPlotWidget", isA<QuantumCrossSectionPlotWidget>},
        {"vxo::QuantumDiracMasslessComparisonPlotWidget", isA<QuantumDiracMasslessComparisonPlotWidget>},
        {"vxo::QuantumDoubleWellPlotWidget", isA<QuantumDoubleWellPlotWidget>},
        {"vxo::QuantumDrivePlotWidget", isA<QuantumDrivePlotWidget>},
        {"vxo::QuantumHallEdgePlotWidget", isA<QuantumHallEdgePlotWidget>},
        {"vxo::QuantumKapitzaDiracPlotWidget", isA<QuantumKapitzaDiracPlotWidget>},
        {"vxo::QuantumKickedRotorPlotWidget", isA<QuantumKickedRotorPlotWidget>},
        {"vxo::QuantumKleinAngleScanPlotWidget", isA<QuantumKleinAngleScanPlotWidget>},
        {"vxo::QuantumKleinHeightScanPlotWidget", isA<QuantumKleinHeightScanPlotWidget>},
        {"vxo::QuantumKleinMassScanPlotWidget", isA<QuantumKleinMassScanPlotWidget>},
        {"vxo::QuantumKleinTunnelingPlotWidget", isA<QuantumKleinTunnelingPlotWidget>},
        {"vxo::QuantumLandauPlotWidget", isA<QuantumLandauPlotWidget>},
        {"vxo::QuantumLandauZenerPlotWidget", isA<QuantumLandauZenerPlotWidget>},
        {"vxo::QuantumLoschmidtPlotWidget", isA<QuantumLoschmidtPlotWidget>},
        {"vxo::QuantumMoshinskyPlotWidget", isA<QuantumMoshinskyPlotWidget>},
        {"vxo::QuantumQuenchPlotWidget", isA<QuantumQuenchPlotWidget>},
        {"vxo::QuantumRabiPlotWidget", isA<QuantumRabiPlotWidget>},
        {"vxo::QuantumRamseyPlotWidget", isA<QuantumRamseyPlotWidget>},
        {"vxo::QuantumResonancePlotWidget", isA<QuantumResonancePlotWidget>},
        {"vxo::QuantumRevivalPlotWidget", isA<QuantumRevivalPlotWidget>},
        {"vxo::QuantumScarPlotWidget", isA<QuantumScarPlotWidget>},
        {"vxo::QuantumStueckelbergPlotWidget", isA<QuantumStueckelbergPlotWidget>},
        {"vxo::QuantumTalbotPlotWidget", isA<QuantumTalbotPlotWidget>},
        {"vxo::QuantumTimeSeriesPlotWidget", isA<QuantumTimeSeriesPlotWidget>},
        {"vxo::QuantumVortexPlotWidget", isA<QuantumVortexPlotWidget>},
        {"vxo::QuantumZenoPlotWidget", isA<QuantumZenoPlotWidget>},
        {"vxo::QuantumZitterbewegungPlotWidget", isA<QuantumZitterbewegungPlotWidget>},
    };
    // Only a name missing from the table falls through to the meta-object comparison.
    const auto check = byType.find(className);
    if (check != byType.end())
        return check->second(object);
    // Exact string comparison: "QWidget" does not match an object whose meta-object reports
    // "QFrame".
    return className == object->metaObject()->className();
}

// Lists a widget's actions in the order they were added. A submenu appears through its menu
// action, so it is listed under the menu's own object name. This is why the menu bar lists
// "menuFile" and not the name of the action that carries it.
QStringList actionNames(const QWidget* widget)
{
    QStringList names;
    for (const QAction* action : widget->actions())
        names << (action->menu() ? action->menu()->objectName() : action->objectName());
    return names;
}

// The contract the form builder writes beside the tests: every named object
// with its class, its parent and the properties the builder gives it.
const QJsonObject& contract()
{
    // The lambda runs once, and every later call returns the same cached object. An unreadable
    // file or text that is not JSON leaves an empty object, so contract() never throws. The
    // failure shows up instead as the empty-array expectation in contractObjects.
    static const QJsonObject document = [] {
        // The path comes from the VXO_FORM_CONTRACT macro, which must expand to a string literal
        // because QStringLiteral wraps it.
        QFile file(QStringLiteral(VXO_FORM_CONTRACT));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return document;
}

QJsonArray contractObjects()
{
    // This is EXPECT rather than ASSERT, so an empty contract lets the calling test go on with
    // zero entries. The counting checks (combo total, compared properties) then fail as well.
    const QJsonArray objects = contract().value(QStringLiteral("objects")).toArray();
    EXPECT_FALSE(objects.isEmpty()) << "the form contract " << VXO_FORM_CONTRACT
                                    << " is missing or empty: build the ui_form_contract target";
    return objects;
}

// An entry without a "name" key gives an empty string, which only appears in failure messages.
std::string nameOf(const QJsonObject& entry) { return entry.value(QStringLiteral("name")).toString().toStdString(); }

// The nearest ancestor that the contract names: the toolkit puts unnamed or
// "qt_..." objects between a tab page and its tab widget, or a scroll area's
// contents and the area.
const QObject* namedParent(const QObject* object, const std::set<QString>& names)
{
    // Walks up the whole ancestor chain and stops at the first ancestor whose name is in the set.
    // It returns nullptr when no ancestor is named, as for the window itself, which has no parent.
    for (const QObject* parent = object->parent(); parent; parent = parent->parent())
        if (names.count(parent->objectName()) == 1)
            return parent;
    return nullptr;
}

// Checks both ways: every contract entry must exist once with the right class and named parent,
// and every named object in the form must be in the contract.
TEST(FormContractTest, EveryListedObjectExistsOnceWithItsClassAndParentAndNoOtherIsNamed)
{
    BareForm form;
    // Names of every contract entry. It is filled before the second loop because namedParent needs
    // the full set to skip unlisted ancestors.
    std::set<QString> listed;
    for (const QJsonValue& value : contractObjects())
        EXPECT_TRUE(listed.insert(value.toObject().value(QStringLiteral("name")).toString()).second)
            << nameOf(value.toObject()) << " is listed twice";
    // contractObjects is called again, and returns the same cached data.
    for (const QJsonValue& value : contractObjects()) {
        const QJsonObject entry = value.toObject();
        const QString name = entry.value(QStringLiteral("name")).toString();
        const std::string className = entry.value(QStringLiteral("class")).toString().toStdString();
        const QList<QObject*> found =
            name == form.window.objectName() ? QList<QObject*>{&form.window} : form.window.findChildren<QObject*>(name);
        // ASSERT ends the test at the first missing or duplicated name, because the checks below
        // read found.front().
        ASSERT_EQ(found.size(), 1) << name.toStdString() << " should exist exactly once";
        EXPECT_TRUE(hasClass(found.front(), className))
            << name.toStdString() << " is a " << found.front()->metaObject()->className() << ", not a " << className;
        const QObject* parent = namedParent(found.front(), listed);
        // For the window, the nullptr parent becomes an empty string, so its contract entry must
        // give an empty or missing "parent".
        EXPECT_EQ(parent ? parent->objectName() : QString(), entry.value(QStringLiteral("parent")).toString())
            << name.toStdString() << " stands under the wrong parent";
    }
    // A misspelt name would leave its object outside the contract. The
    // toolkit names some children of its own: "qt_...", the tab bars' scroll
    // buttons and the main window's layout.
    const std::set<QString> toolkitNames = {"ScrollLeftButton", "ScrollRightButton", "_layout"};
    // Every descendant of the window, at any depth, takes part in the reverse check.
    for (const QObject* object : form.window.findChildren<QObject*>()) {
        const QString name = object->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || toolkitNames.count(name) == 1)
            continue;
        EXPECT_TRUE(listed.count(name) == 1) << name.toStdString() << " is named but not in the contract";
    }
}

// Turns a JSON array into strings. A value that is not an array gives an empty list, and an
// element that is not a string gives an empty string.
QStringList strings(const QJsonValue& value)
{
    QStringList texts;
    for (const QJsonValue& text : value.toArray())
        texts << text.toString();
    return texts;
}

// Each combo's items and each table's header labels must match the contract in order. The final
// count also requires every combo in the form to have an "items" entry.
TEST(FormContractTest, ComboBoxesHoldTheirItemsInIndexOrderAndTablesTheirColumns)
{
    BareForm form;
    int combos = 0;
    for (const QJsonValue& value : contractObjects()) {
        const QJsonObject entry = value.toObject();
        const QString name = entry.value(QStringLiteral("name")).toString();
        if (entry.contains(QStringLiteral("items"))) {
            const auto* combo = form.find<QComboBox>(name);
            ASSERT_NE(combo, nullptr) << name.toStdString();
            QStringList items;
            // Reads the items in index order, so a reordered item fails the join comparison below.
            for (int i = 0; i < combo->count(); ++i) {
                items << combo->itemText(i);
                // Items from the form carry text only. Any user data attached to an item is
                // reported.
                EXPECT_FALSE(combo->itemData(i).isValid()) << name.toStdString() << " item " << i << " carries data";
            }
            const QStringList expected = strings(entry.value(QStringLiteral("items")));
            EXPECT_EQ(items.size(), expected.size()) << name.toStdString();
            // Joining with " | " prints the whole list in a failure, for example "0.25x | 0.50x".
            // Comparing element by element would not show the context.
            EXPECT_EQ(items.join(" | ").toStdString(), expected.join(" | ").toStdString()) << name.toStdString();
            // Only entries with an "items" key count, even when that array is empty.
            ++combos;
        }
        if (entry.contains(QStringLiteral("columns"))) {
            const auto* table = form.find<QTableWidget>(name);
            ASSERT_NE(table, nullptr) << name.toStdString();
            const QStringList columns = strings(entry.value(QStringLiteral("columns")));
            // ASSERT keeps the loop below from asking for header items past the real column count.
            ASSERT_EQ(table->columnCount(), columns.size()) << name.toStdString();
            for (int i = 0; i < columns.size(); ++i) {
                // A column with no header item would make the text check read through nullptr,
                // hence the assertion first.
                ASSERT_NE(table->horizontalHeaderItem(i), nullptr) << name.toStdString() << " column " << i;
                EXPECT_EQ(table->horizontalHeaderItem(i)->text(), columns[i]) << name.toStdString() << " column " << i;
            }
        }
    }
    // If the form has a combo with no "items" in the contract, the two counts differ.
    EXPECT_EQ(combos, static_cast<int>(form.window.findChildren<QComboBox*>().size()))
        << "every combo box of the form has its items in the contract";
}

// For each container with "pages", its pages must stand in contract order, and tab widgets must
// also carry the contract titles.
TEST(FormContractTest, TabsAndStackedPagesStandInTheirIndexOrder)
{
    BareForm form;
    for (const QJsonValue& value : contractObjects()) {
        const QJsonObject entry = value.toObject();
        if (!entry.contains(QStringLiteral("pages")))
            continue;
        const std::string container = nameOf(entry);
        const QJsonArray pages = entry.value(QStringLiteral("pages")).toArray();
        // Both lookups use the same name, because the contract entry does not say which kind of
        // container it is here.
        auto* tabs = form.find<QTabWidget>(QString::fromStdString(container));
        auto* stack = form.find<QStackedWidget>(QString::fromStdString(container));
        // At least one lookup must succeed. When both do, the code below uses the tab widget.
        ASSERT_TRUE(tabs != nullptr || stack != nullptr) << container;
        const int count = tabs ? tabs->count() : stack->count();
        // ASSERT, so indexing pages[i] below stays inside the array.
        ASSERT_EQ(count, pages.size()) << container;
        for (int i = 0; i < count; ++i) {
            const QJsonObject page = pages[i].toObject();
            const QWidget* widget = tabs ? tabs->widget(i) : stack->widget(i);
            EXPECT_EQ(widget->objectName(), page.value(QStringLiteral("name")).toString())
                << container << " index " << i;
            // Only tab pages carry titles; stacked pages are checked by name alone.
            if (tabs) {
                EXPECT_EQ(tabs->tabText(i), page.value(QStringLiteral("title")).toString())
                    << container << " index " << i;
            }
        }
    }
}

// Without a current index of its own a container shows its first entry, or
// none while it is empty (the combos the main window fills).
TEST(FormContractTest, ControlsStartAtTheirDefaultIndex)
{
    BareForm form;
    // Filtered by the class the contract names, not by the object's real class. The three classes
    // all expose a "currentIndex" property.
    const std::set<QString> indexed = {"QComboBox", "QTabWidget", "QStackedWidget"};
    for (const QJsonValue& value : contractObjects()) {
        const QJsonObject entry = value.toObject();
        if (indexed.count(entry.value(QStringLiteral("class")).toString()) == 0)
            continue;
        // Looked up by name without a type, because only the generic property is read.
        const QObject* control = form.find(entry.value(QStringLiteral("name")).toString());
        ASSERT_NE(control, nullptr) << nameOf(entry);
        const QJsonObject current =
            entry.value(QStringLiteral("properties")).toObject().value(QStringLiteral("currentIndex")).toObject();
        // An entry is treated as a combo when it has "items"; otherwise its "pages" give the
        // count.
        const bool combo = entry.contains(QStringLiteral("items"));
        const int entries = entry.value(combo ? QStringLiteral("items") : QStringLiteral("pages")).toArray().size();
        // For example, three pages and no currentIndex expect 0, an empty "items" array expects
        // -1, and {"int": 2} expects 2 whatever the count.
        const int expected = current.isEmpty() ? (entries > 0 ? 0 : -1) : current.value(QStringLiteral("int")).toInt();
        // Reads through the meta-object, so the same line works for combos, tab widgets and
        // stacked widgets.
        EXPECT_EQ(control->property("currentIndex").toInt(), expected) << nameOf(entry);
    }
}

// Why one property of the compiled form differs from the builder's value, or
// an empty string when it holds it.
std::string propertyMismatch(const QObject* object, const QString& key, const QJsonObject& value)
{
    // Layout margins are written as four properties and read as one.
    if (const auto* layout = qobject_cast<const QLayout*>(object); layout && key.endsWith(QLatin1String("Margin"))) {
        // Read through contentsMargins because there is no single-side property to look up by
        // name.
        const QMargins margins = layout->contentsMargins();
        // Any key ending in "Margin" other than left, top or right is read as the bottom margin.
        const int actual = key == QLatin1String("leftMargin")    ? margins.left()
                           : key == QLatin1String("topMargin")   ? margins.top()
                           : key == QLatin1String("rightMargin") ? margins.right()
                                                                 : margins.bottom();
        // The builder's value has the form {"int": n}. A missing key reads as 0.
        const int expected = value.value(QStringLiteral("int")).toInt();
        // An empty string means the values match; otherwise the message shows both numbers, for
        // example "4 instead of 9".
        return actual == expected ? std::string() : std::to_string(actual) + " instead of " + std::to_string(expected);
    }
    // A grid layout's spacings have no property of their own.
    if (const auto* grid = qobject_cast<const QGridLayout*>(object); grid && key.endsWith(QLatin1String("Spacing"))) {
        // Any spacing key other than horizontalSpacing reads the vertical spacing.
        const int actual =
            key == QLatin1String("horizontalSpacing") ? grid->horizontalSpacing() : grid->verticalSpacing();
        const int expected = value.value(QStringLiteral("int")).toInt();
        return actual == expected ? std::string() : std::to_string(actual) + " instead of " + std::to_string(expected);
    }
    // Every other key is looked up as a meta-object property by its Latin-1 name.
    const int index = object->metaObject()->indexOfProperty(key.toLatin1().constData());
    if (index < 0)
        return "the object has no such property";
    const QMetaProperty property = object->metaObject()->property(index);
    const QVariant actual = property.read(object);
    // Each builder value is a one-key object, such as {"int": 5} or {"string": "Run"}. An empty
    // object gives an empty type, which ends at the unknown-type message.
    const QString type = value.keys().value(0);
    const QJsonValue expected = value.value(type);
    // Builds the mismatch text. The expected value is wrapped in an array because QJsonDocument
    // serialises only objects and arrays, so an int mismatch reads, for example, "reads 3, the
    // builder gives [5]".
    auto differs = [&](const QString& shown) {
        return "reads " + shown.toStdString() + ", the builder gives " +
               QString::fromUtf8(QJsonDocument(QJsonArray{expected}).toJson(QJsonDocument::Compact)).toStdString();
    };
    if (type == QLatin1String("string")) {
        // Both sides are compared as parsed key sequences, so two spellings of the same shortcut
        // match.
        if (property.userType() == QMetaType::QKeySequence) {
            const auto sequence = actual.value<QKeySequence>();
            return sequence == QKeySequence::fromString(expected.toString()) ? std::string()
                                                                             : differs(sequence.toString());
        }
        // Rich text reads back as the toolkit's own markup: the text it shows
        // is what must match.
        if (key == QLatin1String("html")) {
            QTextDocument document;
            // Only the builder's markup is parsed; the form's own text is never converted back to
            // HTML.
            document.setHtml(expected.toString());
            // Reads the widget's plain text directly rather than the property value.
            const QString shown = qobject_cast<const QTextEdit*>(object)->toPlainText();
            return shown == document.toPlainText() ? std::string() : differs(shown);
        }
        // Plain string properties are compared exactly, so case and trailing spaces matter.
        return actual.toString() == expected.toString() ? std::string() : differs(actual.toString());
    }
    if (type == QLatin1String("bool"))
        return actual.toBool() == expected.toBool() ? std::string() : differs(actual.toString());
    if (type == QLatin1String("int"))
        return actual.toInt() == expected.toInt() ? std::string() : differs(actual.toString());
    if (type == QLatin1String("double")) {
        // AlmostEquals from googletest's internal helper allows a difference of a few units in the
        // last place. This way a value the builder wrote in decimal still matches the double the
        // form holds.
        const ::testing::internal::FloatingPoint<double> read(actual.toDouble()), given(expected.toDouble());
        // Seventeen significant digits show the exact double in a failure.
        return read.AlmostEquals(given) ? std::string() : differs(QString::number(actual.toDouble(), 'g', 17));
    }
    if (type == QLatin1String("size")) {
        const QSize size = actual.toSize();
        const QJsonArray wh = expected.toArray();
        // The array holds [width, height]. A missing element reads as 0.
        return size == QSize(wh[0].toInt(), wh[1].toInt())
                   ? std::string()
                   : differs(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()));
    }
    if (type == QLatin1String("rect")) {
        const QRect rect = actual.toRect();
        const QJsonArray r = expected.toArray();
        // The array holds [x, y, width, height].
        return rect == QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt())
                   ? std::string()
                   : differs(QStringLiteral("%1,%2 %3 x %4")
                                 .arg(rect.x())
                                 .arg(rect.y())
                                 .arg(rect.width())
                                 .arg(rect.height()));
    }
    if (type == QLatin1String("enum")) {
        // An enum value only makes sense for a property the meta-object declares as an
        // enumeration.
        if (!property.isEnumType())
            return "the property is not an enumeration";
        bool known = false;
        // keysToValue accepts a single key or flag keys joined with "|", and sets known to false
        // on any key it does not recognise.
        const int given = property.enumerator().keysToValue(expected.toString().toLatin1().constData(), &known);
        if (!known)
            return "the builder names an unknown enumerator";
        // Compared as integers, because the property reads back as a number.
        return actual.toInt() == given ? std::string() : differs(QString::number(actual.toInt()));
    }
    // Any type not handled above, including an empty one, is reported rather than skipped.
    return "the builder gives a value of unknown type " + type.toStdString();
}

// Texts, tooltips, ranges, steps, decimals, defaults, sizes and flags: what
// the builder sets is what the compiled form holds. Spin boxes the builder
// gives no prefix, suffix or special-value text carry none.
TEST(FormContractTest, EveryObjectHoldsTheBuildersProperties)
{
    BareForm form;
    int compared = 0;
    for (const QJsonValue& value : contractObjects()) {
        const QJsonObject entry = value.toObject();
        const QObject* object = form.find(entry.value(QStringLiteral("name")).toString());
        ASSERT_NE(object, nullptr) << nameOf(entry);
        // A mutable copy, because defaults are added and keys removed below before the comparison.
        QJsonObject properties = entry.value(QStringLiteral("properties")).toObject();
        // When the builder leaves a spin box's prefix, suffix or special-value text out, the check
        // expects it to be empty. Text set anywhere else would then be reported.
        if (qobject_cast<const QAbstractSpinBox*>(object))
            for (const char* text : {"prefix", "suffix", "specialValueText"})
                if (!properties.contains(QLatin1String(text)))
                    properties.insert(QLatin1String(text), QJsonObject{{"string", QString()}});
        // The contents of a resizable scroll area take the area's size: their
        // geometry is the designer's, not the window's.
        const auto* area = qobject_cast<const QScrollArea*>(object->parent() ? object->parent()->parent() : nullptr);
        // Also checks that the object is the area's own widget, so other children of the viewport
        // keep their geometry check.
        if (area && area->widgetResizable() && area->widget() == object)
            properties.remove(QStringLiteral("geometry"));
        // Every listed property is compared, and each mismatch is reported on its own, naming the
        // object and the key.
        for (auto property = properties.begin(); property != properties.end(); ++property) {
            const std::string mismatch = propertyMismatch(object, property.key(), property.value().toObject());
            EXPECT_TRUE(mismatch.empty()) << nameOf(entry) << "." << property.key().toStdString() << ": " << mismatch;
            // Mismatches are counted too: this tally only shows that the contract gave properties
            // at all.
            ++compared;
        }
        if (entry.contains(QStringLiteral("actions"))) {
            const auto* widget = qobject_cast<const QWidget*>(object);
            ASSERT_NE(widget, nullptr) << nameOf(entry);
            // Compared in order, so reordered menu entries fail. Submenus are listed under their
            // menu's name, as actionNames gives them.
            EXPECT_EQ(actionNames(widget), strings(entry.value(QStringLiteral("actions")))) << nameOf(entry);
        }
    }
    EXPECT_GT(compared, 0) << "the contract names no property";
}

// Each dock must start in its contract area and be toggled by a checkable action wired to its
// visibility, and the wiring is tested by actually toggling.
TEST(FormContractTest, DocksStandInTheirAreasAndTheViewActionsToggleThem)
{
    BareForm form;
    std::map<QString, int> areas;
    for (const QJsonValue& value : contractObjects()) {
        const QJsonObject entry = value.toObject();
        // The area is stored under "attributes" as {"int": n}. Entries without it, which are not
        // docks, are left out of the map.
        const QJsonObject area =
            entry.value(QStringLiteral("attributes")).toObject().value(QStringLiteral("dockWidgetArea")).toObject();
        if (!area.isEmpty())
            areas[entry.value(QStringLiteral("name")).toString()] = area.value(QStringLiteral("int")).toInt();
    }
    const auto docks = form.window.findChildren<QDockWidget*>();
    ASSERT_FALSE(docks.isEmpty());
    std::set<QString> toggled;
    // Only connections from an action to a dock are checked. Other connections in the contract are
    // skipped below.
    for (const QJsonValue& value : contract().value(QStringLiteral("connections")).toArray()) {
        const QJsonObject connection = value.toObject();
        auto* dock = form.find<QDockWidget>(connection.value(QStringLiteral("receiver")).toString());
        auto* toggle = form.find<QAction>(connection.value(QStringLiteral("sender")).toString());
        if (dock == nullptr || toggle == nullptr)
            continue;
        const std::string name = dock->objectName().toStdString();
        // The signal and slot are checked as the contract spells them.
        EXPECT_EQ(connection.value(QStringLiteral("signal")).toString(), "toggled(bool)") << name;
        EXPECT_EQ(connection.value(QStringLiteral("slot")).toString(), "setVisible(bool)") << name;
        toggled.insert(dock->objectName());
        // Every toggle starts checked, matching a dock that starts shown.
        EXPECT_TRUE(toggle->isCheckable() && toggle->isChecked()) << toggle->objectName().toStdString();
        // isHidden reports only the dock's own hide state, so it answers even while the window is
        // not shown.
        EXPECT_FALSE(dock->isHidden()) << name;
        // Unchecking emits toggled(false), and the real connection hides the dock. Rechecking must
        // then show it again.
        toggle->setChecked(false);
        EXPECT_TRUE(dock->isHidden()) << name << " stays shown with its toggle unchecked";
        toggle->setChecked(true);
        EXPECT_FALSE(dock->isHidden()) << name << " stays hidden with its toggle checked";
    }
    for (const QDockWidget* dock : docks) {
        const std::string name = dock->objectName().toStdString();
        // Each dock found in the window must have exactly one toggle among the connections checked
        // above.
        EXPECT_EQ(toggled.count(dock->objectName()), 1U) << name << " has no toggle";
        // ASSERT, because areas[...] below would otherwise insert a 0 for a dock that is missing
        // from the map.
        ASSERT_EQ(areas.count(dock->objectName()), 1U) << name << " has no area in the contract";
        // dockWidgetArea takes a non-const pointer, hence the cast. The area enum is compared as
        // an int with the contract's number.
        EXPECT_EQ(static_cast<int>(form.window.dockWidgetArea(const_cast<QDockWidget*>(dock))),
                  areas[dock->objectName()])
            << name;
    }
}

TEST(FormContractTest, WindowFrameStartsStoppedWithItsMenusShortcutsAndViewport)
{
    BareForm form;
    Ui_MainWindow& ui = form.ui;
    // Before anything runs, play, step and reset are usable, while pause and stop are not.
    EXPECT_TRUE(ui.playButton->isEnabled() && ui.stepButton->isEnabled() && ui.resetButton->isEnabled());
    EXPECT_FALSE(ui.pauseButton->isEnabled()) << "nothing runs yet";
    EXPECT_FALSE(ui.stopButton->isEnabled()) << "nothing runs yet";
    EXPECT_EQ(ui.transportStateLabel->text(), "STOPPED");
    // The speed combo's text at its starting index.
    EXPECT_EQ(ui.speedComboBox->currentText(), "1.00x");

    // The menu bar lists its menus under the menus' own names, through actionNames.
    EXPECT_EQ(actionNames(ui.menuBar), QStringList({"menuFile", "menuView"}));
    EXPECT_EQ(actionNames(ui.menuFile), QStringList({"actionLoadExperimentJson", "actionSaveExperimentJson"}));
    // The order of the View menu's dock toggles is fixed here.
    EXPECT_EQ(actionNames(ui.menuView), QStringList({"actionControlsDock", "actionTimeDock", "actionDiagnosticsDock",
                                                     "actionHelpDock", "actionAnalysisDock"}));
    EXPECT_EQ(ui.actionLoadExperimentJson->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_EQ(ui.actionSaveExperimentJson->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // Load and save are plain commands, unlike the checkable dock toggles.
    EXPECT_FALSE(ui.actionLoadExperimentJson->isCheckable() || ui.actionSaveExperimentJson->isCheckable());

    EXPECT_EQ(form.window.minimumWidth(), 800);
    EXPECT_EQ(form.window.size(), QSize(1738, 1216));
    EXPECT_TRUE(form.window.isDockNestingEnabled());
    // The form's central widget must be the one the generated class holds as centralWidget.
    EXPECT_EQ(form.window.centralWidget(), ui.centralWidget);
    // Small enough for the window to fit a 1366 x 768 screen beside its docks
    // with a one-panel plot whole under it.
    EXPECT_EQ(ui.quantumView->minimumSize(), QSize(320, 220)) << "the viewport never shrinks below 320 x 220";
    // A stretch of 1 in both directions gives the viewport a share of the spare room in its
    // layout.
    EXPECT_EQ(ui.quantumView->sizePolicy().horizontalStretch(), 1);
    EXPECT_EQ(ui.quantumView->sizePolicy().verticalStretch(), 1);
    // Compared exactly, separators included.
    EXPECT_EQ(ui.quantumView->toolTip(),
              "Mouse wheel: zoom around cursor | Middle-drag: pan | Home or middle double-click: reset view")
        << "the form keeps the viewport's own tooltip";
}

} // namespace
} // namespace vxo::test
