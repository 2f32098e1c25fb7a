// Reading recordings: one fixture file per case, with the messages it must give (in order), the
// line named, and what a good file of each form yields.

#include "TrendFixture.h"

#include <vector>

namespace q740::test {
namespace {

// One expected message from the reader, in the order it must appear, and the button the prompt
// double answers it with. The answer defaults to Ok. The table pairs each error file with an Ok
// row, where FileReadAborted must end false, and a Cancel row, where it must end true.
struct Expected
{
    const char *text;
    PromptButton answer = PromptButton::Ok;
};

// One row of the file table. The prompts are registered before the read and must be shown in
// exactly this order. result is what ReadTrendFile must return. aborted is the FileReadAborted
// flag afterwards. samples is checked only when result is true.
struct ReaderCase
{
    const char *name;
    const char *file;
    std::vector<Expected> prompts;
    bool result;
    bool aborted;
    int samples;
    // Zero skips the FileErrorLine check, so only rows that name a line compare it.
    int errorLine = 0;
};

// Builds the text of a per-line error: the prefix, then the decimal line number, then '!'. For
// example, lineError(DataLineError, 40) gives the DataLineError text followed by "40!".
QString lineError(const char *prefix, int line)
{
    return QLatin1String(prefix) + QString::number(line) + QLatin1Char('!');
}

// Shares m_reader, m_prompt and m_host from TrendTest between the helpers and the tests, so state
// left by one read stays visible to the next read in the same test.
class TrendReaderTest : public TrendTest
{
protected:
    // The samples of a file as the loader reads them after a successful read.
    QList<TrendValues> samplesOf(const QString &file, QStringList *times = nullptr)
    {
        TextFileReader text;
        // The open failure is recorded with EXPECT rather than ASSERT. A missing file still
        // reaches classifyDataLines, and the test fails there on its sample checks.
        EXPECT_TRUE(text.open(file));
        const TrendSamples samples = classifyDataLines(m_reader, text);
        // times is optional, and when it is null the line times are dropped. The reader's own
        // fields, such as TrendFileTimeHasMs and TrendFileLastTime, are still set by the
        // classification.
        if (times)
            *times = samples.times;
        return samples.values;
    }

    bool read(const QString &file, int *count = nullptr)
    {
        // The count starts at -1, so a read that never writes it shows up as -1, not as a stale or
        // zero count.
        int samples = -1;
        // Count mode 0 is the one that counts samples. CountModeOneCountsNothing shows that mode 1
        // leaves the count at 0.
        const bool ok = m_reader.ReadTrendFile(file, 0, samples);
        if (count)
            *count = samples;
        return ok;
    }
};

// Runs GivesItsMessagesAndResult once for each ReaderCase row with the TrendReaderTest helpers.
class TrendReaderCaseTest : public TrendReaderTest, public ::testing::WithParamInterface<ReaderCase>
{
};

TEST_P(TrendReaderCaseTest, GivesItsMessagesAndResult)
{
    const ReaderCase &c = GetParam();
    // Every expected text and answer is queued on the prompt double before the read, because the
    // reader shows them during ReadTrendFile.
    for (const Expected &prompt : c.prompts)
        m_prompt.expect(QString::fromUtf8(prompt.text), prompt.answer);
    int count = -1;
    EXPECT_EQ(read(trendDataFile(QLatin1String(c.file)), &count), c.result);
    // On a count mismatch, all shown texts are printed joined by '|' so the extra or missing
    // message can be seen.
    EXPECT_EQ(m_prompt.shownTexts().size(), qsizetype(c.prompts.size())) << m_prompt.shownTexts().join(QLatin1Char('|')).toStdString();
    // The loop is bounded by both lists, so a count mismatch already reported above never indexes
    // past either list.
    for (size_t i = 0; i < c.prompts.size() && i < size_t(m_prompt.shownTexts().size()); ++i)
        EXPECT_EQ(m_prompt.shownTexts()[qsizetype(i)], QString::fromUtf8(c.prompts[i].text));
    EXPECT_EQ(driveFileParser().FileReadAborted, c.aborted);
    // A successful read must give the row's sample count and never close the load window. A failed
    // one must close it at least once.
    if (c.result) {
        EXPECT_EQ(count, c.samples);
        EXPECT_EQ(m_host.loadWindowClosed, 0);
    } else {
        EXPECT_GE(m_host.loadWindowClosed, 1);
    }
    if (c.errorLine) {
        EXPECT_EQ(driveFileParser().FileErrorLine, c.errorLine);
    }
}

const std::string kData40 = lineError(TrendFileText::DataLineError, 40).toStdString();
const std::string kSignal24 = lineError(TrendFileText::SignalLineError, 24).toStdString();
const std::string kMinimum28 = lineError(TrendFileText::MinLineError, 28).toStdString();
const std::string kMaximum32 = lineError(TrendFileText::MaxLineError, 32).toStdString();
const std::string kUnits36 = lineError(TrendFileText::UnitsLineError, 36).toStdString();
const std::string kActive41 = lineError(TrendFileText::ActiveScalingLineError, 41).toStdString();

// Each row's name field becomes the test name. The _ok and _cancel rows read the same file and
// must stop at the same line. Only the button differs, and with it the aborted flag.
INSTANTIATE_TEST_SUITE_P(
    Files, TrendReaderCaseTest,
    ::testing::Values(
        ReaderCase{"good", "trend-reader-good.Q7O", {}, true, false, 3},
        ReaderCase{"old_form", "trend-reader-old-form.Q7O", {}, true, false, 2},
        ReaderCase{"short_data_line_skipped", "trend-reader-short-data-line.Q7O", {}, true, false, 2},
        ReaderCase{"wide_values", "trend-reader-wide-values.Q7O", {}, true, false, 3},
        ReaderCase{"info_section", "trend-reader-info.Q7O", {}, true, false, 1},
        ReaderCase{"no_flash_no", "trend-reader-no-flash-no.Q7O", {{TrendFileText::FlashNoBeforeSection}}, false, true, 0},
        ReaderCase{"header_only", "trend-reader-header-only.Q7O", {{TrendFileText::VersionMissing}}, false, false, 0},
        ReaderCase{"data_before_signals", "trend-reader-data-before-signals.Q7O", {{TrendFileText::SignalsBeforeData}}, false, true, 0},
        ReaderCase{"flash_no_too_long", "trend-reader-flash-no-too-long.Q7O", {{TrendFileText::FlashNoLineError}}, false, true, 0},
        ReaderCase{"drive_type_unknown", "trend-reader-drive-type-unknown.Q7O", {{TrendFileText::DriveTypeLineError}}, false, true, 0},
        ReaderCase{"bad_data_ok", "trend-reader-bad-data-line.Q7O", {{kData40.c_str()}}, false, false, 0, 40},
        ReaderCase{"bad_data_cancel", "trend-reader-bad-data-line.Q7O", {{kData40.c_str(), PromptButton::Cancel}}, false, true, 0, 40},
        ReaderCase{"bad_signal_ok", "trend-reader-bad-signal-line.Q7O", {{kSignal24.c_str()}}, false, false, 0, 24},
        ReaderCase{"bad_signal_cancel", "trend-reader-bad-signal-line.Q7O", {{kSignal24.c_str(), PromptButton::Cancel}}, false, true, 0, 24},
        ReaderCase{"bad_minimum_ok", "trend-reader-bad-minimum-line.Q7O", {{kMinimum28.c_str()}}, false, false, 0, 28},
        ReaderCase{"bad_minimum_cancel", "trend-reader-bad-minimum-line.Q7O", {{kMinimum28.c_str(), PromptButton::Cancel}}, false, true, 0, 28},
        ReaderCase{"bad_maximum_ok", "trend-reader-bad-maximum-line.Q7O", {{kMaximum32.c_str()}}, false, false, 0, 32},
        ReaderCase{"bad_maximum_cancel", "trend-reader-bad-maximum-line.Q7O", {{kMaximum32.c_str(), PromptButton::Cancel}}, false, true, 0, 32},
        ReaderCase{"bad_units_ok", "trend-reader-bad-units-line.Q7O", {{kUnits36.c_str()}}, false, false, 0, 36},
        ReaderCase{"bad_units_cancel", "trend-reader-bad-units-line.Q7O", {{kUnits36.c_str(), PromptButton::Cancel}}, false, true, 0, 36},
        ReaderCase{"bad_active_scaling_ok", "trend-reader-bad-active-scaling.Q7O", {{kActive41.c_str()}}, false, false, 0, 41},
        ReaderCase{"bad_active_scaling_cancel", "trend-reader-bad-active-scaling.Q7O", {{kActive41.c_str(), PromptButton::Cancel}}, false, true, 0, 41}),
    [](const auto &info) { return std::string(info.param.name); });

// A file whose first section is the signal table lacks both header pieces. Both out-of-order
// messages must appear, the flash number first and then the drive type.
TEST_F(TrendReaderTest, FileWithoutAnySectionAfterTheModelNamesTheFirstMissingPiece)
{
    // Both header pieces missing: every out-of-order message, in order.
    const QString file = path(QStringLiteral("signals-first.Q7O"));
    // Lines end in CRLF, like the fixture files.
    ASSERT_TRUE(writeFileBytes(file, "[TREND RECORDER SIGNALS Q740]\r\nS1=OtpFrq;\r\n"));
    // expect returns the prompt double, so the chained calls queue the two messages in order.
    m_prompt.expect(QLatin1String(TrendFileText::FlashNoBeforeSection)).expect(QLatin1String(TrendFileText::DriveTypeBeforeSection));
    EXPECT_FALSE(read(file));
}

TEST_F(TrendReaderTest, OlderFormTakesScalingAndUnitsFromTheSignalTable)
{
    // Every special-scaling box is set first, so the clearing checked below can be seen.
    m_host.specialScaling.fill(true);
    const QString file = trendDataFile(QStringLiteral("trend-reader-old-form.Q7O"));
    ASSERT_TRUE(read(file));
    EXPECT_TRUE(m_reader.TrendMinLegacyValues);
    EXPECT_TRUE(m_reader.TrendMaxLegacyValues);
    EXPECT_EQ(m_reader.TrendFileSignalRows, (std::array<int, 6>{TrendRow::Frequency, TrendRow::Current, TrendRow::Torque,
                                                                TrendRow::NotUsed, TrendRow::Voltage, TrendRow::NotUsed}));
    EXPECT_EQ(m_reader.TrendFileMinScale, (TrendValues{0_cy, 0_cy, -200_cy, 0_cy, 0_cy, 0_cy}));
    EXPECT_EQ(m_reader.TrendFileMaxScale, (TrendValues{599_cy, 100_cy, 200_cy, 1_cy, 800_cy, 1_cy}));
    const TrendTexts units{QStringLiteral("Hz"), QStringLiteral("A"), QStringLiteral("%"), QString(), QStringLiteral("V"), QString()};
    EXPECT_EQ(m_reader.TrendFileUnits, units);
    EXPECT_EQ(m_host.units, units);
    // The active-scaling line names none: the boxes are cleared without a question.
    EXPECT_EQ(m_host.specialScaling, (std::array<bool, 6>{}));
    // The model code and flash number come from the header the drive file parser reads, not from
    // the trend reader's own fields.
    EXPECT_EQ(driveFileParser().FileDriveModelCode, 1);
    EXPECT_EQ(driveFileParser().FileFlashNumber, 100);

    QStringList times;
    EXPECT_EQ(samplesOf(file, &times), (QList<TrendValues>{{10_cy, 1.5_cy, -20_cy, 0_cy, 310_cy, 0_cy},
                                                            {11_cy, 1.75_cy, -25_cy, 0_cy, 311_cy, 0_cy}}));
    EXPECT_EQ(times, (QStringList{QStringLiteral("08:15:30"), QStringLiteral("08:15:31")}));
    // Times in this file have three fields, and TrendFileTimeHasMs stays false. In the good file a
    // four-field time such as "14:03:07:250" sets it.
    EXPECT_FALSE(m_reader.TrendFileTimeHasMs);
}

TEST_F(TrendReaderTest, GoodFileGivesItsScalingUnitsAndSamples)
{
    const QString file = trendDataFile(QStringLiteral("trend-reader-good.Q7O"));
    ASSERT_TRUE(read(file));
    EXPECT_FALSE(m_reader.TrendMinLegacyValues);
    EXPECT_TRUE(m_reader.TrendScalingLineRead);
    EXPECT_TRUE(m_reader.TrendUnitsRead);
    // The good file has scaling and units lines but no channel line, so only the first two flags
    // end true.
    EXPECT_FALSE(m_reader.TrendChannelLineRead);
    EXPECT_EQ(m_reader.TrendFileSignalRows, (std::array<int, 6>{TrendRow::Frequency, TrendRow::NotUsed, TrendRow::Current,
                                                                TrendRow::Torque, TrendRow::NotUsed, TrendRow::NotUsed}));
    EXPECT_EQ(m_reader.TrendFileMinScale, (TrendValues{0_cy, 0_cy, -12.35_cy, -200_cy, 0_cy, 0_cy}));
    EXPECT_EQ(m_reader.TrendFileMaxScale, (TrendValues{599_cy, 1_cy, 100_cy, 200_cy, 1_cy, 1_cy}));
    EXPECT_EQ(m_host.units, (TrendTexts{QStringLiteral("Hz"), QString(), QStringLiteral("A"), QStringLiteral("%"), QString(), QString()}));
    QStringList times;
    const QList<TrendValues> samples = samplesOf(file, &times);
    ASSERT_EQ(samples.size(), 3);
    EXPECT_EQ(samples[0], (TrendValues{50_cy, 0_cy, 12.5_cy, -3.25_cy, 0_cy, 0_cy}));
    // Only the first and last of the three samples are compared. The middle one is left to other
    // checks.
    EXPECT_EQ(samples[2], (TrendValues{1_cy, 2_cy, 3_cy, 4_cy, 5_cy, 6_cy}));
    EXPECT_EQ(times.first(), QStringLiteral("14:03:07:250"));
    EXPECT_TRUE(m_reader.TrendFileTimeHasMs);
}

TEST_F(TrendReaderTest, ValuesTooWideForTheirColumnsAreReadBySeparators)
{
    // No read comes first. Classifying the data lines alone sets TrendFileLastTime, which is
    // checked below.
    const QList<TrendValues> samples = samplesOf(trendDataFile(QStringLiteral("trend-reader-wide-values.Q7O")));
    ASSERT_EQ(samples.size(), 3);
    EXPECT_EQ(samples[1], (TrendValues{123456.78_cy, 0_cy, -12345.67_cy, 0_cy, 0_cy, 0_cy}));
    EXPECT_EQ(m_reader.TrendFileLastTime, QStringLiteral("14:03:09:000"));
}

TEST_F(TrendReaderTest, InfoLinesLeaveTheProjectAlone)
{
    // A known text is put in the first project info line so the comparison below would catch any
    // overwrite.
    projectState().ProjectInfoLines[0].LINE = QStringLiteral("Commissioning notes");
    // auto deduces a value type, so before is a copy taken ahead of the read and not a reference
    // that would follow later changes.
    const auto before = projectState().ProjectInfoLines;
    ASSERT_TRUE(read(trendDataFile(QStringLiteral("trend-reader-info.Q7O"))));
    EXPECT_TRUE(m_reader.TrendFileInfoLines.contains(QStringLiteral("Pump station 3")));
    EXPECT_TRUE(m_reader.TrendFileInfoLines.contains(QStringLiteral("Recorded at start-up")));
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(projectState().ProjectInfoLines[i].LINE, before[i].LINE);
}

TEST_F(TrendReaderTest, SpecialScalingIsActivatedOnYes)
{
    // The special-scaling file asks one question, and answering Yes copies the file's active flags
    // into both the reader and the host window.
    m_prompt.expect(QLatin1String(TrendFileText::SpecialScalingQuestion), PromptButton::Yes);
    ASSERT_TRUE(read(trendDataFile(QStringLiteral("trend-reader-special-scaling.Q7O"))));
    EXPECT_EQ(m_reader.TrendFileActiveScaling, (std::array<bool, 6>{true, false, false, true, false, false}));
    EXPECT_EQ(m_host.specialScaling, (std::array<bool, 6>{true, false, false, true, false, false}));
}

TEST_F(TrendReaderTest, SpecialScalingStaysOffOnNo)
{
    // All boxes start set, and answering No must clear every one, not just those the file names.
    m_host.specialScaling.fill(true);
    m_prompt.expect(QLatin1String(TrendFileText::SpecialScalingQuestion), PromptButton::No);
    ASSERT_TRUE(read(trendDataFile(QStringLiteral("trend-reader-special-scaling.Q7O"))));
    EXPECT_EQ(m_host.specialScaling, (std::array<bool, 6>{}));
}

TEST_F(TrendReaderTest, SignalRowsAFileDoesNotNameAreKept)
{
    // The good file is read first, so every signal row has a value that the partial file can leave
    // in place.
    ASSERT_TRUE(read(trendDataFile(QStringLiteral("trend-reader-good.Q7O"))));
    QByteArray bytes = readFileBytes(trendDataFile(QStringLiteral("trend-reader-good.Q7O")));
    // The six-entry signal line is swapped for one naming only rows 2, 5 and 6, with mixed case,
    // spaces and an unknown name. Rows 1, 3 and 4 must keep Frequency, Current and Torque from the
    // first read. "Unknown" gives NotUsed, dcbusv gives Voltage and "12" gives Torque.
    bytes.replace("S1=OtpFrq;S2=NotUsd;S3=OtpCur;S4=Torque;S5=NotUsd;S6=NotUsd;", "s2=dcbusv; S5 = Unknown ;s6=12;");
    const QString file = path(QStringLiteral("partial.Q7O"));
    ASSERT_TRUE(writeFileBytes(file, bytes));
    ASSERT_TRUE(read(file));
    EXPECT_EQ(m_reader.TrendFileSignalRows, (std::array<int, 6>{TrendRow::Frequency, TrendRow::Voltage, TrendRow::Current,
                                                                TrendRow::Torque, TrendRow::NotUsed, TrendRow::Torque}));
}

TEST_F(TrendReaderTest, AbortFromTheLoadWindowEndsTheReadWithoutAMessage)
{
    // startCheck prepares a stepwise check, and each checkSome call advances it by the amount
    // given until it returns Done or Failed.
    ASSERT_TRUE(m_reader.startCheck(trendDataFile(QStringLiteral("trend-reader-good.Q7O")), 0));
    EXPECT_EQ(m_reader.checkSome(10), TrendStep::Running);
    // The load window's Abort between two steps.
    driveFileParser().FileReadAborted = true;
    EXPECT_EQ(m_reader.checkSome(10), TrendStep::Failed);
    // Once failed, the check stays failed. A further step does not restart it or show a message.
    EXPECT_EQ(m_reader.checkSome(10), TrendStep::Failed) << "the check has ended";
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

TEST_F(TrendReaderTest, CheckInStepsFindsWhatTheWholeReadFinds)
{
    const QString file = trendDataFile(QStringLiteral("trend-reader-good.Q7O"));
    int whole = -1;
    // The whole-file check runs first, and its results are copied before the stepwise check on the
    // same reader replaces them.
    ASSERT_TRUE(m_reader.CheckTrendFile(file, 0, whole));
    const TrendFileResults wholeResults = m_reader.results();
    ASSERT_TRUE(m_reader.startCheck(file, 0));
    TrendStep step = TrendStep::Running;
    int steps = 0;
    while (step == TrendStep::Running) {
        // A small step of 3 forces the good file to need more than two calls, so any state the
        // reader carries between steps is exercised.
        step = m_reader.checkSome(3);
        ++steps;
    }
    EXPECT_EQ(step, TrendStep::Done);
    EXPECT_GT(steps, 2);
    EXPECT_EQ(m_reader.checkedSampleCount(), whole);
    EXPECT_EQ(m_reader.results().signalRows, wholeResults.signalRows);
    EXPECT_EQ(m_reader.results().maxScale, wholeResults.maxScale);
}

TEST_F(TrendReaderTest, CountModeOneCountsNothing)
{
    int count = -1;
    EXPECT_TRUE(m_reader.ReadTrendFile(trendDataFile(QStringLiteral("trend-reader-good.Q7O")), 1, count));
    EXPECT_EQ(count, 0);
}

TEST_F(TrendReaderTest, WhatIsNoReadableFileIsAFileError)
{
    // A missing path, a directory and an endless device each give one FileError. The expectation
    // is queued again for each name.
    for (const QString &name : {path(QStringLiteral("none.Q7O")), m_dir.path(), QStringLiteral("/dev/zero")}) {
        m_prompt.expect(QLatin1String(TrendFileText::FileError));
        EXPECT_FALSE(read(name)) << name.toStdString();
    }
}

// A file far beyond any recording is refused without the rest being read, and the window's unit
// and special-scaling fields stay as they were: one beyond the size bound; empty lines just under
// it, whose first lines already lack the model; and a good header followed by empty lines just
// under it, far more lines than a recording holds. The read stops at the line named.
struct HugeTrendCase
{
    const char *name;
    bool sparse;      // one byte beyond the size bound, else empty lines up to it
    bool header;      // the good file's lines up to its data section come first
    // The only message the whole read may show, and the one the stepwise check shows at stopLine.
    const char *message;
    int stopLine;     // the line the read stops at (0: none is read)
};

class TrendHugeFileTest : public TrendReaderTest, public ::testing::WithParamInterface<HugeTrendCase>
{
};

TEST_P(TrendHugeFileTest, IsRefusedWithItsMessageAndChangesNothing)
{
    const HugeTrendCase &c = GetParam();
    const QString file = path(QStringLiteral("huge.Q7O"));
    {
        QByteArray start;
        if (c.header) {
            // With a header, the file starts with the good file's bytes up to and including the
            // data section heading. The heading must be found after the first byte.
            start = readFileBytes(trendDataFile(QStringLiteral("trend-reader-good.Q7O")));
            const QByteArray data = "[TREND RECORDER DATA]\r\n";
            ASSERT_GT(start.indexOf(data), 0);
            start.truncate(start.indexOf(data) + data.size());
        }
        // The QFile lives in an inner block, so it is closed and flushed before the reader opens
        // the same path.
        QFile huge(file);
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_EQ(huge.write(start), start.size());
        if (c.sparse) {
            // Resizing extends the file to one byte past the bound without writing the bytes.
            ASSERT_TRUE(huge.resize(TrendFileReader::kMaxFileBytes + 1));
        } else {
            // Each block is 1 MiB of CRLF pairs. Blocks are written while they fit under the
            // bound, then the remainder is filled with whole pairs. If an odd number of bytes
            // remain, the file ends one byte short, so with 3 bytes left one pair is written and
            // the size ends at the bound minus 1.
            const QByteArray block = QByteArray("\r\n").repeated(512 * 1024);
            while (huge.size() + block.size() <= TrendFileReader::kMaxFileBytes)
                ASSERT_EQ(huge.write(block), block.size());
            const QByteArray rest = QByteArray("\r\n").repeated((TrendFileReader::kMaxFileBytes - huge.size()) / 2);
            ASSERT_EQ(huge.write(rest), rest.size());
            ASSERT_GE(huge.size(), TrendFileReader::kMaxFileBytes - 1);
        }
    }
    // The units are snapshotted and the boxes set to a mixed pattern, so any change made by the
    // refused read shows up below.
    const TrendTexts units = m_host.units;
    m_host.specialScaling = {true, false, true, false, false, true};
    const auto scaling = m_host.specialScaling;

    m_prompt.expect(QLatin1String(c.message));
    int count = -1;
    EXPECT_FALSE(read(file, &count));
    EXPECT_EQ(m_prompt.shownTexts(), QStringList{QLatin1String(c.message)});
    // A refused file reports zero samples, not the initial -1, so the reader does write the count
    // on this path.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(m_host.units, units);
    EXPECT_EQ(m_host.specialScaling, scaling);

    // In steps: every line before the one named is read without a word, and that one ends the check.
    if (c.stopLine > 0) {
        // The whole read above already showed one message. The stepwise check must add nothing
        // until the named line and then exactly one more.
        ASSERT_TRUE(m_reader.startCheck(file, 0));
        EXPECT_EQ(m_reader.checkSome(c.stopLine - 1), TrendStep::Running);
        EXPECT_EQ(m_prompt.shownTexts().size(), 1);
        m_prompt.expect(QLatin1String(c.message));
        EXPECT_EQ(m_reader.checkSome(1), TrendStep::Failed);
        EXPECT_EQ(m_prompt.shownTexts().size(), 2);
    }
    // Every queued message must have been consumed, which includes the second one queued for the
    // stepwise check.
    EXPECT_EQ(m_prompt.pendingCount(), 0);
}

// The sparse file is refused before any line is read, so it has no stepwise check. Empty lines
// alone run out at kMaxHeaderLines without a drive type. After a good header, they fail on the
// line after kMaxFileLines.
INSTANTIATE_TEST_SUITE_P(
    Files, TrendHugeFileTest,
    ::testing::Values(HugeTrendCase{"BeyondTheSizeBound", true, false, TrendFileText::FileError, 0},
                      HugeTrendCase{"EmptyLinesAtTheCap", false, false, TrendFileText::DriveTypeMissing,
                                    TrendFileReader::kMaxHeaderLines},
                      HugeTrendCase{"HeaderThenEmptyLinesAtTheCap", false, true, TrendFileText::FileError,
                                    TrendFileReader::kMaxFileLines + 1}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
