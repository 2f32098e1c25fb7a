/*
 * Tests the key filter that InstallParameterKeyFilter puts on a line edit. Each typed character is
 * kept, changed or dropped according to the edit type of the parameter row named by the box's tag,
 * and Enter is swallowed and passed to a handler. Each test binds m_edit to a new row with bindRow
 * and installs the filter. It then sends keys through QTest and checks the text, the returnPressed
 * signal and the handler count. Without a handler, or while the tag names no box-editable row,
 * keys pass unchanged. ParameterEditKeyPress is also called directly on single characters.
 */
#include "ModelUiFixture.h"

#include "model/ParameterKeyFilter.h"

#include <QSignalSpy>
#include <QTest>

namespace q740::test {
namespace {

class KeyFilterTest : public EditControlTest
{
protected:
    // Binds the edit box to a new row of the kind and installs the filter with an Enter handler
    // that counts its calls.
    void bindRow(quint8 editType)
    {
        // The tag set below is params().count() right after addRow, so the box always names the
        // row just appended. A second call moves the box to the newer row, which the tag test
        // relies on.
        RowSpec shape;
        shape.editType = editType;
        // A maximum of 1000 is the value the Enter test sees 2000 clamped to.
        shape.maximum = 1000_cy;
        addRow(params(), shape);
        SetControlTag(&m_edit, params().count());
    }

    void installCountingFilter()
    {
        InstallParameterKeyFilter(params(), &m_edit, [this](QObject *sender) {
            // The filter must pass the edit box itself to the handler as the sender.
            EXPECT_EQ(sender, &m_edit);
            ++m_enters;
        });
    }

    // Counts calls to the Enter handler. The typing cases expect it to stay at zero, since none of
    // them types a return.
    int m_enters = 0;
};

// One row of the typing suite: the edit kind, the number format, the text placed before typing,
// the keys typed one by one, and the text expected afterwards.
struct TypingCase
{
    const char *name;
    quint8 editType;
    Format format;
    const char *before;
    const char *typed;
    const char *after;
};

class KeyFilterTypingTest : public KeyFilterTest, public ::testing::WithParamInterface<TypingCase>
{
};

TEST_P(KeyFilterTypingTest, KeepsWhatTheParameterAccepts)
{
    const TypingCase &c = GetParam();
    // The format holds for the test's scope. In German format the comma is the decimal separator,
    // so typing 1.2,5 keeps the comma and drops the point, giving 12,5.
    const ScopedNumberFormat format(c.format == Format::German ? germanFormat() : englishFormat());
    bindRow(c.editType);
    installCountingFilter();
    // setText sends no key events, so the start text is placed unfiltered.
    m_edit.setText(QString::fromUtf8(c.before));
    QTest::keyClicks(&m_edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(m_edit.text(), QString::fromUtf8(c.after));
    EXPECT_EQ(m_enters, 0);
}

namespace T = PrmEditType;

// Text rows upper-case letters and refuse commas, semicolons, both quote marks and the slash.
// Number rows keep digits, minus and the decimal separator but not the colon, which only the time
// kinds take. On a NumberDisabled row, o or F turns the whole text into Off and a digit then
// replaces Off: 7 then o42 gives Off, then 4, then 42. A plain number row ignores o and F.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilterTypingTest,
    ::testing::Values(
        TypingCase{"TextInUpperCase", T::Text, Format::English, "", "ab;c!", "ABC!"},
        TypingCase{"TextSigns", T::Text, Format::English, "", "a-b_c^@#(+) .9", "A-B_C^@#(+) .9"},
        TypingCase{"TextRefusesOthers", T::Text, Format::English, "", "a,b;c\"d'e/f", "ABCDEF"},
        TypingCase{"NumberDigitsAndPoint", T::Number, Format::English, "", "-12a.5x", "-12.5"},
        TypingCase{"NumberDecimalComma", T::Number, Format::German, "", "1.2,5", "12,5"},
        TypingCase{"NumberRefusesTheColon", T::Number, Format::English, "", "12:30", "1230"},
        TypingCase{"MinutesTakeTheColon", T::Minutes, Format::English, "", "12:30", "12:30"},
        TypingCase{"TimeOfDayTakesTheColon", T::TimeOfDay, Format::English, "", "7:05", "7:05"},
        TypingCase{"OShowsTheDisabledText", T::NumberDisabled, Format::English, "12", "o", "Off"},
        TypingCase{"FShowsTheDisabledText", T::NumberDisabled, Format::English, "", "F", "Off"},
        TypingCase{"DigitReplacesTheDisabledText", T::NumberDisabled, Format::English, "Off", "5", "5"},
        TypingCase{"DisabledTextThenDigits", T::NumberDisabled, Format::English, "7", "o42", "42"},
        TypingCase{"NoDisabledValueNoOff", T::Number, Format::English, "12", "oF", "12"}),
    [](const auto &info) { return std::string(info.param.name); });

// The handler stores the box the way leaving it does. One Return therefore both counts and writes
// the clamped value back to the scratch column of row 1.
TEST_F(KeyFilterTest, EnterIsSwallowedAndCallsTheHandler)
{
    bindRow(PrmEditType::Number);
    // As the editors do: Enter stores the box like leaving it.
    InstallParameterKeyFilter(params(), &m_edit, [this](QObject *sender) {
        ++m_enters;
        StoreEditBoxValue(params(), kScratchColumn, sender, true, m_prompt);
    });
    // The filter swallows Return, so this spy must stay at zero.
    QSignalSpy returns(&m_edit, &QLineEdit::returnPressed);
    QTest::keyClicks(&m_edit, QStringLiteral("2000"));
    QTest::keyClick(&m_edit, Qt::Key_Return);
    EXPECT_EQ(m_enters, 1);
    EXPECT_EQ(returns.count(), 0);
    EXPECT_EQ(m_edit.text(), QStringLiteral("1,000")); // clamped to the maximum
    EXPECT_EQ(value(1, kScratchColumn), 1000_cy);
    // The keypad Enter key reaches the handler as well.
    QTest::keyClick(&m_edit, Qt::Key_Enter);
    EXPECT_EQ(m_enters, 2);
}

TEST_F(KeyFilterTest, EditingKeysAndShortcutsPass)
{
    bindRow(PrmEditType::Number);
    installCountingFilter();
    QTest::keyClicks(&m_edit, QStringLiteral("1234"));
    QTest::keyClick(&m_edit, Qt::Key_Backspace);
    EXPECT_EQ(m_edit.text(), QStringLiteral("123"));
    QTest::keyClick(&m_edit, Qt::Key_Left);
    // Left puts the cursor between 2 and 3, so Delete removes the 3 and leaves 12.
    QTest::keyClick(&m_edit, Qt::Key_Delete);
    EXPECT_EQ(m_edit.text(), QStringLiteral("12"));
    QTest::keyClick(&m_edit, Qt::Key_A, Qt::ControlModifier); // select all
    // With all the text selected, the typed 9 replaces it.
    QTest::keyClicks(&m_edit, QStringLiteral("9"));
    EXPECT_EQ(m_edit.text(), QStringLiteral("9"));
}

TEST_F(KeyFilterTest, UpperCaseLetterReplacesASelection)
{
    bindRow(PrmEditType::Text);
    installCountingFilter();
    m_edit.setText(QStringLiteral("XYZ"));
    // A selection at 1 with length 1 covers the Y. The typed q is upper-cased and replaces only
    // that character.
    m_edit.setSelection(1, 1);
    QTest::keyClicks(&m_edit, QStringLiteral("q"));
    EXPECT_EQ(m_edit.text(), QStringLiteral("XQZ"));
}

TEST_F(KeyFilterTest, WithoutAnEnterHandlerNothingIsFiltered)
{
    bindRow(PrmEditType::Number);
    // A null handler installs no filtering: letters stay in a number box, and Return still emits
    // returnPressed once.
    InstallParameterKeyFilter(params(), &m_edit, nullptr);
    QSignalSpy returns(&m_edit, &QLineEdit::returnPressed);
    QTest::keyClicks(&m_edit, QStringLiteral("ab"));
    QTest::keyClick(&m_edit, Qt::Key_Return);
    EXPECT_EQ(m_edit.text(), QStringLiteral("ab"));
    EXPECT_EQ(returns.count(), 1);
    // With no edit box, nothing is installed and nullptr comes back.
    EXPECT_EQ(InstallParameterKeyFilter(params(), nullptr, [](QObject *) {}), nullptr);
}

TEST_F(KeyFilterTest, FilterFollowsTheRowTheBoxIsBoundToNow)
{
    // After setup, row 1 is a list, row 2 a number and row 3 a text row. bindRow leaves the tag on
    // 3 until the loop moves it.
    addListRow(params(), {0, 1});
    bindRow(PrmEditType::Number);
    bindRow(PrmEditType::Text);
    installCountingFilter();
    QSignalSpy returns(&m_edit, &QLineEdit::returnPressed);

    // Bound to a list (not editable in a box) or to nothing: keys pass unfiltered, Enter too.
    for (const int tag : {1, 0}) {
        SetControlTag(&m_edit, tag);
        m_edit.clear();
        QTest::keyClicks(&m_edit, QStringLiteral("a;"));
        QTest::keyClick(&m_edit, Qt::Key_Return);
        EXPECT_EQ(m_edit.text(), QStringLiteral("a;")) << tag;
    }
    // Both loop rounds emitted returnPressed and neither reached the handler, so Enter is
    // swallowed only while the box names an editable row.
    EXPECT_EQ(returns.count(), 2);
    EXPECT_EQ(m_enters, 0);

    // Tag 2 is the number row: a and ; are dropped and the digit stays.
    SetControlTag(&m_edit, 2);
    m_edit.clear();
    QTest::keyClicks(&m_edit, QStringLiteral("a;1"));
    EXPECT_EQ(m_edit.text(), QStringLiteral("1"));

    // Tag 3 is the text row: a becomes A and ; is dropped.
    SetControlTag(&m_edit, 3);
    m_edit.clear();
    QTest::keyClicks(&m_edit, QStringLiteral("a;1"));
    EXPECT_EQ(m_edit.text(), QStringLiteral("A1"));
}

TEST_F(KeyFilterTest, KeyRoutineWorksOnSingleCharacters)
{
    bindRow(PrmEditType::NumberDisabled);
    int enters = 0;
    const SenderEvent onEnter = [&enters](QObject *) { ++enters; };
    struct
    {
        QChar in;
        QChar out;
    } const cases[] = {{u'7', u'7'}, {u'\b', u'\b'}, {u'-', u'-'}, {u'.', u'.'}, {u'x', QChar()}, {u',', QChar()},
                       {u'\r', QChar()}};
    // Each character goes in by reference. The routine leaves kept characters as they are and
    // turns refused ones, and the carriage return, into a null QChar.
    for (const auto &c : cases) {
        QChar key = c.in;
        ParameterEditKeyPress(params(), &m_edit, key, onEnter);
        EXPECT_EQ(key, c.out) << int(c.in.unicode());
    }
    // Only the carriage return reached the handler.
    EXPECT_EQ(enters, 1);

    // No handler, no filtering.
    QChar key = u'x';
    ParameterEditKeyPress(params(), &m_edit, key, nullptr);
    EXPECT_EQ(key, QChar(u'x'));
}

} // namespace
} // namespace q740::test
