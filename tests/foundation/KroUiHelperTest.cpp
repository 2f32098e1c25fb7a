/*
 * Tests the free helpers that store an integer tag on each combo or list item, enable or disable
 * whole tab pages and panels, filter typed keys, set texts only when they differ, and clamp or
 * normalise numbers and IPv4 addresses typed into edits. The tag helpers refuse -1, read missing
 * tags as 0 or a given default, and fall back to that default for a null control, an empty
 * selection or an index out of range. The combo and Cx variants act on the same QComboBox and read
 * each other's tags. Number tests run inside a NumberFormatScope, which sets the thousands and
 * decimal separators for that case only.
 */
#include "foundation/KroUiHelper.h"
#include "FoundationTestUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using q740::test::NumberFormatScope;
using q740::test::Separators;

// ---- Combo boxes -----------------------------------------------------------------------------

TEST(ComboTags, MinusOneIsNeverStoredAndNoSelectionGivesTheDefault)
{
    QComboBox combo;
    // A tag of -1 is refused, and the item is not added.
    EXPECT_FALSE(AddComboItem(&combo, QStringLiteral("none"), -1));
    EXPECT_EQ(combo.count(), 0);
    EXPECT_TRUE(AddComboItem(&combo, QStringLiteral("RTU"), 5));
    // The Cx variant adds to the same combo, and plain readers read its tag, as the next lines
    // show.
    EXPECT_TRUE(AddCxComboItem(&combo, QStringLiteral("TCP"), 7));
    EXPECT_FALSE(AddCxComboItem(&combo, QStringLiteral("none"), -1));
    ASSERT_EQ(combo.count(), 2);

    // Adding does not choose an item for the user.
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(SelectedCxComboTag(&combo, -1), -1);
    EXPECT_EQ(SelectedComboTag(&combo, 42), 42);

    EXPECT_EQ(ComboItemTag(&combo, 1), 7);
    EXPECT_EQ(CxComboItemTag(&combo, 0), 5);
    // Index 2 is out of range, so the plain reader gives 0, while the Def variant gives the
    // default it is passed.
    EXPECT_EQ(ComboItemTag(&combo, 2), 0);
    EXPECT_EQ(ComboItemTagDef(&combo, 2, -1), -1);
    EXPECT_EQ(CxComboItemTagDef(&combo, -1, 9), 9);
    EXPECT_TRUE(IsValidComboIndex(&combo, 1));
    EXPECT_FALSE(IsValidCxComboIndex(&combo, 2));

    EXPECT_EQ(IndexOfComboTag(&combo, 7), 1);
    EXPECT_EQ(IndexOfComboTag(&combo, 8), -1);
    // -1 is never stored, so a search for it never matches.
    EXPECT_EQ(IndexOfComboTag(&combo, -1), -1);
    EXPECT_TRUE(SelectComboTag(&combo, 7));
    EXPECT_EQ(SelectedCxComboTag(&combo, -1), 7);
    // A failed select leaves the current item unchanged.
    EXPECT_FALSE(SelectComboTag(&combo, 8));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_FALSE(SelectComboTag(&combo, -1));

    EXPECT_TRUE(SelectComboIndex(&combo, 0));
    EXPECT_EQ(SelectedComboTag(&combo, -1), 5);
    // Index 5 is out of range, so the call returns false and item 0 stays selected.
    EXPECT_FALSE(SelectCxComboIndex(&combo, 5));
    EXPECT_EQ(combo.currentIndex(), 0);

    // An item put in by other means carries no tag and reads as 0.
    combo.addItem(QStringLiteral("untagged"));
    EXPECT_EQ(ComboItemTag(&combo, 2), 0);
    EXPECT_EQ(combo.currentIndex(), 0); // an existing selection stays
}

// QComboBox::addItem on an empty combo selects the new item and emits currentIndexChanged. The
// helper must do neither.
TEST(ComboTags, AddingToAnEmptyListEmitsNoSelectionChange)
{
    QComboBox combo;
    QSignalSpy spy(&combo, &QComboBox::currentIndexChanged);
    AddComboItem(&combo, QStringLiteral("a"), 1);
    AddComboItem(&combo, QStringLiteral("b"), 2);
    EXPECT_EQ(spy.count(), 0);
}

// Every helper accepts null, returning false, 0, -1 or the given default instead of failing.
TEST(ComboTags, NullControlsGiveNone)
{
    EXPECT_FALSE(AddComboItem(nullptr, QStringLiteral("x"), 1));
    EXPECT_FALSE(IsValidComboIndex(nullptr, 0));
    EXPECT_EQ(ComboItemTag(nullptr, 0), 0);
    EXPECT_EQ(CxComboItemTagDef(nullptr, 0, 3), 3);
    EXPECT_EQ(SelectedCxComboTag(nullptr, -1), -1);
    EXPECT_EQ(IndexOfComboTag(nullptr, 1), -1);
    EXPECT_FALSE(SelectComboTag(nullptr, 1));
    EXPECT_FALSE(SelectComboIndex(nullptr, 0));
    EXPECT_FALSE(AddListBoxItem(nullptr, QStringLiteral("x"), 1));
    EXPECT_EQ(SelectedListBoxTag(nullptr, -1), -1);
    EXPECT_EQ(ListItemText(nullptr, 1, QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(ListItemTextAt(nullptr, 0, QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(AsComboBox(nullptr), nullptr);
    EXPECT_EQ(AsEdit(nullptr), nullptr);
}

// ---- List boxes ------------------------------------------------------------------------------

TEST(ListBoxTags, TagsTextsAndSelection)
{
    QListWidget list;
    EXPECT_FALSE(AddListBoxItem(&list, QStringLiteral("none"), -1));
    EXPECT_TRUE(AddListBoxItem(&list, QStringLiteral("Node 3"), 3));
    EXPECT_TRUE(AddListBoxItem(&list, QStringLiteral("Node 12"), 12));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(SelectedListBoxTag(&list, -1), -1);
    EXPECT_EQ(ListBoxItemTag(&list, 1), 12);
    EXPECT_EQ(ListBoxItemTag(&list, 2), 0);
    EXPECT_EQ(ListBoxItemTagDef(&list, 2, -1), -1);
    EXPECT_TRUE(IsValidListBoxIndex(&list, 0));
    EXPECT_FALSE(IsValidListBoxIndex(&list, -1));
    EXPECT_EQ(IndexOfListBoxTag(&list, 12), 1);
    EXPECT_EQ(IndexOfListBoxTag(&list, -1), -1);
    // ListItemText looks up by tag (12 gives "Node 12"), while ListItemTextAt looks up by row.
    EXPECT_EQ(ListItemText(&list, 12, QStringLiteral("?")), QStringLiteral("Node 12"));
    EXPECT_EQ(ListItemText(&list, 4, QStringLiteral("?")), QStringLiteral("?"));
    EXPECT_EQ(ListItemTextAt(&list, 0, QStringLiteral("?")), QStringLiteral("Node 3"));
    EXPECT_EQ(ListItemTextAt(&list, 5, QStringLiteral("?")), QStringLiteral("?"));
    list.setCurrentRow(1);
    EXPECT_EQ(SelectedListBoxTag(&list, -1), 12);
}

// Fifty rows overflow an 80 px high list. A plain add leaves the scroll bar at 0, but passing true
// as the fourth argument scrolls the new row into view.
TEST(ListBoxTags, ScrollIntoViewShowsTheNewItem)
{
    QListWidget list;
    list.resize(120, 80);
    list.show();
    for (int i = 0; i < 50; ++i)
        AddListBoxItem(&list, QStringLiteral("item %1").arg(i), i);
    // Processing events lets the list lay out its rows before the scroll position is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    ASSERT_TRUE(AddListBoxItem(&list, QStringLiteral("newest"), 50, true));
    QCoreApplication::processEvents();
    EXPECT_GT(list.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(list.viewport()->rect().intersects(list.visualItemRect(list.item(50))));
}

// ---- Enabling groups of controls -------------------------------------------------------------

class PageControl : public ::testing::Test
{
protected:
    // Page 0 holds an edit, a check box, a group box with an edit inside it, and a spin box, which
    // brings its own inner line edit. Page 1 holds one edit. The tab widget owns both pages, so
    // destroying the fixture deletes every control.
    PageControl()
    {
        auto *page0 = new QWidget;
        edit0 = new QLineEdit(page0);
        check0 = new QCheckBox(page0);
        group0 = new QGroupBox(page0);
        innerEdit = new QLineEdit(group0);
        spin0 = new QSpinBox(page0);
        auto *page1 = new QWidget;
        edit1 = new QLineEdit(page1);
        tabs.addTab(page0, QStringLiteral("Serial"));
        tabs.addTab(page1, QStringLiteral("Ethernet"));
        tabs.setCurrentIndex(0);
    }
    static QColor textColor(const QLineEdit *edit) { return edit->palette().color(QPalette::Active, QPalette::Text); }
    // WA_ForceDisabled is set only on a widget disabled directly, whereas isEnabled is also false
    // under a disabled parent. This tells the helper's own changes apart from inherited ones.
    static bool ownEnabled(const QWidget *w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

    QTabWidget tabs;
    QLineEdit *edit0;
    QCheckBox *check0;
    QGroupBox *group0;
    QLineEdit *innerEdit;
    QSpinBox *spin0;
    QLineEdit *edit1;
};

TEST_F(PageControl, DisablingGreysEditsOfTheActivePageAndDisablesThePageControl)
{
    const QColor untouched = textColor(edit1);
    ASSERT_NE(GrayTextColor(), QColor(Qt::black));
    // The arguments are the tab widget, disable and recurse. The tab widget itself is disabled,
    // and each control on the current page is disabled and given grey text in both the Active and
    // Disabled palette groups.
    SetPageDisabled(&tabs, true, true);
    EXPECT_FALSE(tabs.isEnabled());
    EXPECT_FALSE(ownEnabled(edit0));
    EXPECT_FALSE(ownEnabled(check0));
    EXPECT_FALSE(ownEnabled(group0));
    EXPECT_FALSE(ownEnabled(innerEdit));
    EXPECT_EQ(textColor(edit0), GrayTextColor());
    EXPECT_EQ(textColor(innerEdit), GrayTextColor());
    EXPECT_EQ(edit0->palette().color(QPalette::Disabled, QPalette::Text), GrayTextColor());
    // The other page is not touched.
    EXPECT_TRUE(ownEnabled(edit1));
    EXPECT_EQ(textColor(edit1), untouched);
    // The inner parts of a composite control are left to it.
    EXPECT_TRUE(ownEnabled(spin0->findChild<QLineEdit *>()));

    // Enabling again turns the tab widget back on and sets the edits' text to black.
    SetPageDisabled(&tabs, false, true);
    EXPECT_TRUE(tabs.isEnabled());
    EXPECT_TRUE(edit0->isEnabled());
    EXPECT_TRUE(innerEdit->isEnabled());
    EXPECT_EQ(textColor(edit0), QColor(Qt::black));
    EXPECT_EQ(textColor(innerEdit), QColor(Qt::black));
}

TEST_F(PageControl, WithoutRecursionOnlyDirectChildrenChange)
{
    // Without recursion, the group box is disabled but the edit inside it keeps its own enabled
    // flag and colour.
    SetPageDisabled(&tabs, true, false);
    EXPECT_FALSE(ownEnabled(group0));
    EXPECT_TRUE(ownEnabled(innerEdit));
    EXPECT_NE(textColor(innerEdit), GrayTextColor());
    EXPECT_EQ(textColor(edit0), GrayTextColor());
}

TEST(PageControlEmpty, NothingWithoutAnActivePage)
{
    QTabWidget tabs;
    // An empty tab widget has no current page, so nothing changes and even the tab widget stays
    // enabled. A null control is accepted as well.
    SetPageDisabled(&tabs, true, true);
    EXPECT_TRUE(tabs.isEnabled());
    SetPageDisabled(nullptr, true, true);
}

TEST(Panel, DisablesTheTreeAndLeavesOwnedWindowsAlone)
{
    QWidget panel;
    auto *edit = new QLineEdit(&panel);
    auto *button = new QPushButton(&panel);
    auto *dialog = new QWidget(&panel, Qt::Dialog);
    SetPanelDisabled(&panel, true, true);
    EXPECT_FALSE(panel.isEnabled());
    EXPECT_TRUE(edit->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_TRUE(button->testAttribute(Qt::WA_ForceDisabled));
    // A child with the Qt::Dialog flag is a window of its own, and disabling the panel leaves it
    // untouched.
    EXPECT_FALSE(dialog->testAttribute(Qt::WA_ForceDisabled));
    SetPanelDisabled(&panel, false, true);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::black));
}

// ---- Keys and texts --------------------------------------------------------------------------

TEST(KeyFilter, DropsCharactersOutsideTheSet)
{
    const KroCharSet digits = CharSetOf("0123456789");
    QChar key = u'5';
    // A key in the set passes unchanged. Any other key returns false and is zeroed.
    EXPECT_TRUE(KeyFilter(key, digits));
    EXPECT_EQ(key, QChar(u'5'));
    key = u'a';
    EXPECT_FALSE(KeyFilter(key, digits));
    EXPECT_EQ(key, QChar(u'\0'));
    key = QChar(0x0135); // a code above 255 is never in a set
    EXPECT_FALSE(KeyFilter(key, digits));
    EXPECT_EQ(key, QChar(u'\0'));
}

TEST(KeyFilter, EditFilterDropsTypedCharactersButNotEditingKeys)
{
    QLineEdit edit;
    KeyFilterObject *filter = InstallKeyFilter(&edit, CharSetOf("0123456789."));
    ASSERT_NE(filter, nullptr);
    // The filter is parented to the edit, so it is deleted with it. A null edit gives no filter.
    EXPECT_EQ(filter->parent(), &edit);
    QTest::keyClicks(&edit, QStringLiteral("19a2.x16 8"));
    // The letters and the space are dropped, leaving "192.168". Backspace, Home and Delete still
    // edit normally.
    EXPECT_EQ(edit.text(), QStringLiteral("192.168"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("192.16"));
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QStringLiteral("92.16"));
    EXPECT_EQ(InstallKeyFilter(nullptr, CharSetOf("1")), nullptr);
}

TEST(TextIfChanged, UnchangedTextIsNotSetAgain)
{
    QLineEdit edit(QStringLiteral("abc"));
    edit.setCursorPosition(1);
    QSignalSpy spy(&edit, &QLineEdit::textChanged);
    // Equal text is not set again, so the cursor stays at 1 and textChanged is not emitted.
    SetTextIfChanged(&edit, QStringLiteral("abc"));
    EXPECT_EQ(edit.cursorPosition(), 1);
    EXPECT_EQ(spy.count(), 0);
    SetTextIfChanged(&edit, QStringLiteral("ABC")); // compared with regard to case
    EXPECT_EQ(edit.text(), QStringLiteral("ABC"));
    EXPECT_EQ(spy.count(), 1);

    QPushButton button(QStringLiteral("Open"));
    // Buttons get their text and group boxes their title through the same call.
    SetTextIfChanged(&button, QStringLiteral("Close"));
    EXPECT_EQ(button.text(), QStringLiteral("Close"));
    QGroupBox group(QStringLiteral("Port"));
    SetTextIfChanged(&group, QStringLiteral("Gateway"));
    EXPECT_EQ(group.title(), QStringLiteral("Gateway"));
    QLabel label(QStringLiteral("x"));
    SetLabelTextIfChanged(&label, QStringLiteral("ONLINE"));
    EXPECT_EQ(label.text(), QStringLiteral("ONLINE"));
    SetLabelTextIfChanged(nullptr, QStringLiteral("x"));
    SetTextIfChanged(nullptr, QStringLiteral("x"));
}

TEST(VisibleIfChanged, FollowsTheWidgetsOwnFlag)
{
    QWidget parent;
    auto *child = new QWidget(&parent);
    // The child's own hidden flag is what changes. Its parent is never shown, so isVisible would
    // stay false throughout.
    SetVisibleIfChanged(child, false);
    EXPECT_TRUE(child->isHidden());
    SetVisibleIfChanged(child, true);
    EXPECT_FALSE(child->isHidden()); // shown once its parent is
    SetVisibleIfChanged(nullptr, true);
}

TEST(AsControl, ByKind)
{
    QComboBox combo;
    QLineEdit edit;
    EXPECT_EQ(AsComboBox(&combo), &combo);
    EXPECT_EQ(AsComboBox(&edit), nullptr);
    EXPECT_EQ(AsEdit(&edit), &edit);
    EXPECT_EQ(AsEdit(&combo), nullptr);
}

// ---- Numbers and addresses in edit boxes -----------------------------------------------------

TEST(ClampEditValue, WholeNumbersWithinBounds)
{
    // The tests pair flags 1 with a maximum of 254 and flags 0 with a maximum of 5000. Results
    // with flags 0 are written with the locale's group separator, e.g. 12345 clamps to 5000 and
    // reads "5,000".
    struct Case { Separators separators; int flags; const char *text; const char *expected; };
    const Case cases[] = {
        {Separators::English, 1, "0", "1"},
        {Separators::English, 1, "999", "254"},
        {Separators::English, 1, "x", "1"},
        {Separators::English, 1, " 17 ", "17"},
        {Separators::English, 1, "", "1"},
        {Separators::English, 0, "1,234", "1,234"},
        {Separators::English, 0, "12345", "5,000"},
        {Separators::German, 0, "2.500", "2.500"},
        {Separators::German, 0, "2,5", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The case's separators apply only while this scope lives, so cases do not leak into each
        // other.
        NumberFormatScope scope(c.separators);
        QLineEdit edit(QString::fromUtf8(c.text));
        const int max = c.flags ? 254 : 5000;
        ClampEditValue(&edit, 1, 1, max, c.flags);
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected));
    }
    ClampEditValue(nullptr, 1, 1, 254, 1);
}

TEST(NormalizeIpText, FourNumbersFrom0To255)
{
    // The result always has four parts. Missing parts become 0, extra parts are dropped, each part
    // clamps to 0..255 ("300" gives 255, "-1" gives 0), non-numbers become 0 and spaces are
    // trimmed. Only an empty or all-blank text takes the fallback; "..." has four empty parts and
    // gives 0.0.0.0.
    const std::pair<const char *, const char *> cases[] = {
        {"192.168.1", "192.168.1.0"},
        {"300.1.2.3.4", "255.1.2.3"},
        {"a.b.c.d", "0.0.0.0"},
        {"", "10.0.0.1"},
        {"   ", "10.0.0.1"},
        {" 10. 0 .0.1 ", "10.0.0.1"},
        {"-1.2.3.4", "0.2.3.4"},
        {"...", "0.0.0.0"},
        {"127.0.0.1", "127.0.0.1"},
        {"7", "7.0.0.0"},
    };
    for (const auto &[in, out] : cases) {
        QLineEdit edit(QString::fromUtf8(in));
        NormalizeIpText(&edit, QStringLiteral("10.0.0.1"));
        EXPECT_EQ(edit.text(), QString::fromUtf8(out)) << in;
    }
    NormalizeIpText(nullptr, QStringLiteral("10.0.0.1"));
}

TEST(ScaledFont, GrowsFontsSizedInPointsOrInPixels)
{
    QFont points;
    points.setPointSizeF(10);
    // A font sized in points is scaled in points: 10 * 1.5 = 15.
    EXPECT_DOUBLE_EQ(ScaledFont(points, 1.5).pointSizeF(), 15.0);

    QFont pixels;
    pixels.setPixelSize(12);
    const QFont grown = ScaledFont(pixels, 1.5);
    EXPECT_EQ(grown.pixelSize(), 18);
    // A font sized in pixels stays in pixels (12 * 1.5 = 18), so its point size reads -1, as Qt
    // reports for pixel-sized fonts.
    EXPECT_EQ(grown.pointSizeF(), -1.0);
}

} // namespace
