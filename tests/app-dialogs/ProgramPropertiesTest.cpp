/*
 * Checks the controller behind the program properties dialog. Each boolean option is read from the
 * program settings into ProgramOptions, or is only kept in the store, and is shown as a
 * name-to-bool map. On accept it is written back as "1" or "0" text. The NSC node count is clamped
 * to 1..254. kOptions mirrors the table the controller exposes, so each test can walk every
 * option. Every test drives one ProgramProperties over the fixture's settings and prompt through
 * loadOptions, show and accept, then reads back stored text, memory, prompts, events and model
 * selections.
 */
#include "DialogFixture.h"

#include "app/dialogs/ProgramProperties.h"

namespace q740::test {
namespace {

// The options as the program defines them: value name, default of a missing value, and the option
// that mirrors it (null: the value is only kept).
struct OptionCase
{
    // Settings value name, and also the key of the option in the Options map that show returns.
    const char *name;
    bool defaultValue;
    // Pointer to the bool in ProgramOptions that mirrors the value; null for values with no field,
    // which optionValue reads another way.
    bool ProgramOptions::*member;
};

using O = ProgramOptions;
// Order matters: the first test compares this entry by entry with ProgramPropertyOptions(), so an
// option added to one must go in at the same place in the other. L25 has no entry, and the table
// test relies on that.
const OptionCase kOptions[] = {
    {"L1A", false, &O::StandardSoftwareMode},
    {"L2", false, &O::ConfirmDriveParameterChange},
    {"L3", false, &O::AutoScanAfterOnline},
    {"L4", true, &O::WelcomeScreenAtStartup},
    {"L5", false, &O::AskStartupQuestions},
    {"L6", false, nullptr},
    {"L7", true, &O::OpenOverviewAfterRead},
    {"L8", true, &O::OpenUserInfoAfterLoad},
    {"L9", false, nullptr},
    {"L12", true, &O::ShowScanResultDialog},
    {"L13", true, &O::OpenOverviewAfterLoad},
    {"L14", true, nullptr},
    {"L15", false, &O::FactoryMode},
    {"L16", false, &O::ConfirmRunCommand},
    {"L17", false, &O::ConfirmStopCommand},
    {"L18", false, &O::ConfirmResetCommand},
    {"L19", false, &O::ConfirmReferenceChange},
    {"L20", false, &O::ConfirmProgramParameterChange},
    {"L21", true, &O::ConfirmKeypadClose},
    {"L22", false, &O::IgnoreParameterCommErrors},
    {"L23", false, &O::ConfirmDirectionCommand},
    {"L24", false, &O::Motor50HzDefaults},
    {"L26", true, &O::OfferBackupAfterOnline},
    {"L27", false, &O::CheckLimitsOnRead},
    {"L28", true, &O::ShowKeypadWarning},
};

// Fixture that owns one controller over the shared settings store and prompt of DialogTest.
class ProgramPropertiesTest : public DialogTest
{
protected:
    // Recording hooks let the tests read events and modelSelections instead of leaving them
    // unseen.
    ProgramPropertiesTest() { properties.setDialogHooks(recordingHooks()); }

    // The option's value as the program sees it (L6 lives in the controller).
    bool optionValue(const OptionCase &option) const
    {
        // Options with a member are read from memory. Of the rest, L6 is asked of the controller,
        // and the others exist only as stored text, where "1" means true.
        if (option.member)
            return programOptions().*option.member;
        return QLatin1String(option.name) == QLatin1String("L6") ? properties.OpenVisualSetupFirst()
                                                                  : storedPrg(QLatin1String(option.name)) == "1";
    }

    // Built from the base fixture's m_settings and m_prompt; as base members they exist before
    // this one is constructed.
    ProgramProperties properties{m_settings, m_prompt};
};

TEST_F(ProgramPropertiesTest, TheOptionTableCoversEveryValueOnce)
{
    // Sizes must match before both tables are indexed in step below.
    ASSERT_EQ(ProgramPropertyOptions().size(), std::size(kOptions));
    for (size_t i = 0; i < std::size(kOptions); ++i) {
        const ProgramPropertyOption &option = ProgramPropertyOptions()[i];
        EXPECT_STREQ(option.Name, kOptions[i].name);
        EXPECT_EQ(option.Default, kOptions[i].defaultValue) << option.Name;
        EXPECT_EQ(option.Member, kOptions[i].member) << option.Name;
        // The lookup ignores case, and the lowercased name must give back the same entry by
        // address, not a copy.
        EXPECT_EQ(FindProgramPropertyOption(QLatin1String(option.Name).toString().toLower()), &option);
    }
    // L25 has no entry and NSC is not a boolean option, so both lookups return null.
    EXPECT_EQ(FindProgramPropertyOption(QStringLiteral("L25")), nullptr);
    EXPECT_EQ(FindProgramPropertyOption(QStringLiteral("NSC")), nullptr);
}

TEST_F(ProgramPropertiesTest, AnEmptyStoreGivesTheDefaults)
{
    // Start from the opposite of every default, so a value that is not loaded shows.
    for (const OptionCase &option : kOptions) {
        if (option.member)
            programOptions().*option.member = !option.defaultValue;
    }
    // 99 is not the default, so the 16 checked below proves that the missing NSC value was
    // applied.
    programOptions().MaxNodesToScan = 99;

    properties.loadOptions();

    for (const OptionCase &option : kOptions) {
        if (option.member) {
            EXPECT_EQ(programOptions().*option.member, option.defaultValue) << option.name;
        }
    }
    // L6 has no member; a missing value reads as false, its default.
    EXPECT_FALSE(properties.OpenVisualSetupFirst());
    EXPECT_TRUE(programOptions().WelcomeScreenAtStartup);
    EXPECT_FALSE(programOptions().AskStartupQuestions);
    EXPECT_TRUE(programOptions().OfferBackupAfterOnline);
    EXPECT_TRUE(programOptions().ShowKeypadWarning);
    // A missing node count becomes 16.
    EXPECT_EQ(programOptions().MaxNodesToScan, 16);
    EXPECT_EQ(m_settings.valueCount(), 0); // loading writes nothing

    // show reports every option in the map, including the ones without a member, and formats the
    // count as text.
    const ProgramPropertiesValues shown = properties.show();
    ASSERT_EQ(shown.Options.size(), qsizetype(std::size(kOptions)));
    for (const OptionCase &option : kOptions)
        EXPECT_EQ(shown.Options.value(QLatin1String(option.name)), option.defaultValue) << option.name;
    EXPECT_EQ(shown.ScanNodeText, QStringLiteral("16"));
}

TEST_F(ProgramPropertiesTest, EveryOptionRoundTripsThroughTheSettings)
{
    for (const OptionCase &option : kOptions) {
        const QString name = QLatin1String(option.name);
        // Each option is stored as 0 and then as 1, and each pass also flips it through accept, so
        // both directions are covered for every name.
        for (const bool value : {false, true}) {
            SCOPED_TRACE(testing::Message() << option.name << " stored as " << value);
            // Read at start-up and at show.
            putPrg(name, value ? QStringLiteral("1") : QStringLiteral("0"));
            properties.loadOptions();
            EXPECT_EQ(optionValue(option), value);
            ProgramPropertiesValues values = properties.show();
            EXPECT_EQ(values.Options.value(name), value);

            // Accepting the opposite stores it and loads it again. A change of the standard
            // software option asks to open the model selection.
            if (name == QLatin1String("L1A"))
                m_prompt.expect(QStringLiteral("Standard software setup has been changed"), PromptButton::No);
            // Flipping the shown value and accepting must write the opposite text and update
            // memory or the controller.
            values.Options[name] = !value;
            properties.accept(values);
            EXPECT_EQ(storedPrg(name), !value ? QStringLiteral("1") : QStringLiteral("0"));
            EXPECT_EQ(optionValue(option), !value);
            // No expected prompt may be left over, which proves the L1A question was asked exactly
            // when it was expected.
            EXPECT_EQ(m_prompt.pendingCount(), 0);
        }
    }
}

// Values loaded from the store must be rewritten as they were, whether or not the dialog shows a
// control for them.
TEST_F(ProgramPropertiesTest, AcceptStoresEveryValueAsShown)
{
    // Values set elsewhere, hidden ones among them, come back unchanged.
    putPrg(QStringLiteral("L15"), QStringLiteral("1"));
    putPrg(QStringLiteral("L24"), QStringLiteral("1"));
    putPrg(QStringLiteral("L4"), QStringLiteral("0"));
    putPrg(QStringLiteral("L14"), QStringLiteral("0"));
    putPrg(QStringLiteral("L9"), QStringLiteral("1"));
    putPrg(QStringLiteral("NSC"), QStringLiteral("40"));
    properties.loadOptions();

    // Accept receives exactly what show returned, with nothing edited.
    properties.accept(properties.show());

    for (const OptionCase &option : kOptions) {
        const QString name = QLatin1String(option.name);
        // Every other option was missing from the store, so its default is what accept writes.
        QString expected = option.defaultValue ? QStringLiteral("1") : QStringLiteral("0");
        if (name == QLatin1String("L15") || name == QLatin1String("L24") || name == QLatin1String("L9"))
            expected = QStringLiteral("1");
        if (name == QLatin1String("L4") || name == QLatin1String("L14"))
            expected = QStringLiteral("0");
        EXPECT_EQ(storedPrg(name), expected) << option.name;
    }
    // The node count is rewritten unchanged as well.
    EXPECT_EQ(storedPrg(QStringLiteral("NSC")), QStringLiteral("40"));
    EXPECT_TRUE(programOptions().FactoryMode);
    EXPECT_TRUE(programOptions().Motor50HzDefaults);
    EXPECT_FALSE(programOptions().WelcomeScreenAtStartup);
    EXPECT_EQ(programOptions().MaxNodesToScan, 40);
    // Accept reports one "Program setup activated" event and, with L1A unchanged, opens no model
    // selection.
    EXPECT_EQ(events, QStringList{QStringLiteral("Program setup activated")});
    EXPECT_EQ(modelSelections, 0);
}

TEST_F(ProgramPropertiesTest, StoredNodeCountsAreLimitedWhenRead)
{
    struct Case { const char *name; const char *stored; int expected; };
    // Whole numbers are clamped to 1..254: 999 gives 254, and 0 and -3 give 1. Missing,
    // non-numeric and decimal text all give the default 16.
    const Case cases[] = {
        {"missing", nullptr, 16}, {"inside", "200", 200}, {"lowest", "1", 1}, {"highest", "254", 254},
        {"above", "999", 254}, {"zero", "0", 1}, {"negative", "-3", 1}, {"not a number", "abc", 16},
        {"decimal", "1.5", 16},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A null stored text removes the value, which tests the missing case.
        if (c.stored)
            putPrg(QStringLiteral("NSC"), QLatin1String(c.stored));
        else
            m_settings.removeValue(kPrgKey, QStringLiteral("NSC"));
        // Reset to 0 so the check proves that loadOptions set the count.
        programOptions().MaxNodesToScan = 0;
        properties.loadOptions();
        EXPECT_EQ(programOptions().MaxNodesToScan, c.expected);
        // Reset again: show must read the store itself and set the same clamped count, not just
        // format what is in memory.
        programOptions().MaxNodesToScan = 0;
        EXPECT_EQ(properties.show().ScanNodeText, QString::number(c.expected));
        EXPECT_EQ(programOptions().MaxNodesToScan, c.expected);
    }
}

TEST_F(ProgramPropertiesTest, NodeCountIsStoredWithinItsBounds)
{
    struct Case { const char *name; const char *text; const char *stored; int nodes; };
    // Accepted text is clamped the same way, so 300 stores 254 even though the box was never left.
    // Text that is not a whole number (1.5, empty, "-") keeps the stored 37 and the count in
    // memory.
    const Case cases[] = {
        {"inside", "100", "100", 100},
        {"above, not corrected by leaving the box", "300", "254", 254},
        {"zero", "0", "1", 1},
        {"negative", "-5", "1", 1},
        {"decimal keeps the stored count", "1.5", "37", 37},
        {"empty keeps the stored count", "", "37", 37},
        {"text keeps the stored count", "-", "37", 37},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Stored as 37 on each pass so the cases that keep the count have a known value.
        putPrg(QStringLiteral("NSC"), QStringLiteral("37"));
        ProgramPropertiesValues values = properties.show();
        values.ScanNodeText = QLatin1String(c.text);
        properties.accept(values);
        EXPECT_EQ(storedPrg(QStringLiteral("NSC")), QLatin1String(c.stored));
        EXPECT_EQ(programOptions().MaxNodesToScan, c.nodes);
    }
}

TEST_F(ProgramPropertiesTest, LeavingTheNodesBoxCorrectsItsText)
{
    struct Case { const char *text; const char *corrected; };
    // Whole numbers are clamped to 1..254 and empty text becomes 1. Text that is not a whole
    // number ("-", "1.5", ".") stays as typed, and accept later keeps the stored count for it.
    const Case cases[] = {
        {"300", "254"}, {"255", "254"}, {"254", "254"}, {"16", "16"}, {"1", "1"}, {"0", "1"},
        {"", "1"}, {"-5", "1"}, {"-", "-"}, {"1.5", "1.5"}, {".", "."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProgramProperties::correctScanNodeText(QLatin1String(c.text)), QLatin1String(c.corrected))
            << '"' << c.text << '"';

    // The key set allows digits, minus, point and backspace; letters, space, comma, plus and e are
    // refused.
    const KroCharSet keys = ProgramProperties::scanNodeKeys();
    for (const char key : QByteArray("0123456789-.\b"))
        EXPECT_TRUE(keys.test(quint8(key))) << int(key);
    for (const char key : QByteArray("aZ ,+e"))
        EXPECT_FALSE(keys.test(quint8(key))) << key;
}

TEST_F(ProgramPropertiesTest, TheStandardSoftwareOptionFollowsTheProgramAtShow)
{
    // The main window sets the option at its own show; a stored value that differs is replaced.
    putPrg(QStringLiteral("L1A"), QStringLiteral("0"));
    // Memory wins over the stored 0: show returns the value in memory and also writes it to the
    // store.
    programOptions().StandardSoftwareMode = true;
    EXPECT_TRUE(properties.show().Options.value(QStringLiteral("L1A")));
    EXPECT_EQ(storedPrg(QStringLiteral("L1A")), QStringLiteral("1"));

    programOptions().StandardSoftwareMode = false;
    EXPECT_FALSE(properties.show().Options.value(QStringLiteral("L1A")));
    EXPECT_EQ(storedPrg(QStringLiteral("L1A")), QStringLiteral("0"));
}

TEST_F(ProgramPropertiesTest, ChangingStandardSoftwareOffersTheModelSelection)
{
    struct Case { const char *name; bool change; PromptButton answer; int selections; };
    // Only a change of L1A asks the question. Yes runs the model selection once, No does not, and
    // the new value is kept either way.
    const Case cases[] = {
        {"changed, Yes", true, PromptButton::Yes, 1},
        {"changed, No", true, PromptButton::No, 0},
        {"unchanged", false, PromptButton::None, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case so selections are counted per case.
        modelSelections = 0;
        // Start from false so that setting L1A to true counts as a change.
        programOptions().StandardSoftwareMode = false;
        ProgramPropertiesValues values = properties.show();
        if (c.change) {
            values.Options[QStringLiteral("L1A")] = true;
            m_prompt.expect(ProgramProperties::kStandardSoftwareQuestion, c.answer);
        }
        properties.accept(values);
        EXPECT_EQ(modelSelections, c.selections);
        EXPECT_EQ(programOptions().StandardSoftwareMode, c.change);
        EXPECT_EQ(m_prompt.pendingCount(), 0);
    }
    // Two of the three cases asked, so two prompts were shown in all, and the first one is checked
    // for its text, icon and buttons.
    ASSERT_EQ(m_prompt.shown().size(), 2);
    const PromptRequest &question = m_prompt.shown().first();
    EXPECT_EQ(question.text, QStringLiteral("Standard software setup has been changed, to activate this function "
                                            "select Q740 model. Proceed?"));
    EXPECT_EQ(question.icon, PromptIcon::Warning);
    EXPECT_EQ(question.buttons, PromptButton::Yes | PromptButton::No);
}

TEST_F(ProgramPropertiesTest, UpdateCheckSettingGoesThroughTheUpdateDialog)
{
    bool enabled = true;
    QList<bool> flags;
    int proxyPages = 0;
    DialogHooks hooks = recordingHooks();
    // The update setting is not kept in the program settings: show reads it from this hook, and
    // accept passes it to SetCheckForUpdateFlag.
    hooks.AutoUpdateNotificationEnabled = [&] { return enabled; };
    hooks.SetCheckForUpdateFlag = [&](bool value) { flags << value; };
    // The proxy page turns the setting off, and showProxySettings returns false here, matching
    // what the page left.
    hooks.ShowProxySettingDialog = [&] {
        ++proxyPages;
        enabled = false;
    };
    properties.setDialogHooks(hooks);

    ProgramPropertiesValues values = properties.show();
    EXPECT_TRUE(values.CheckForUpdates);
    EXPECT_FALSE(properties.showProxySettings());
    EXPECT_EQ(proxyPages, 1);
    values.CheckForUpdates = false;
    properties.accept(values);
    // Accept passed the unchecked value exactly once.
    EXPECT_EQ(flags, QList<bool>{false});

    // Without an update dialog the setting reads as off and nothing fails.
    properties.setDialogHooks(DialogHooks());
    EXPECT_FALSE(properties.show().CheckForUpdates);
    properties.accept(properties.show());
    EXPECT_FALSE(properties.showProxySettings());
}

TEST_F(ProgramPropertiesTest, AStoreThatCannotBeWrittenLeavesTheStoredValues)
{
    putPrg(QStringLiteral("L28"), QStringLiteral("0"));
    // With a read-only store, accept must neither show a message nor change memory, so
    // ShowKeypadWarning stays at the stored 0.
    m_settings.setReadOnly(true);
    ProgramPropertiesValues values = properties.show();
    values.Options[QStringLiteral("L28")] = true;
    properties.accept(values); // no message
    EXPECT_EQ(m_prompt.shown().size(), 0);
    EXPECT_FALSE(programOptions().ShowKeypadWarning);
}

} // namespace
} // namespace q740::test
