// Saves pictures of the questions and lists a project load shows on the built-in tables: the
// question about values outside their range, the one about rows a cut-off file leaves out, the
// list of lines that cannot be read, and that list with parameters the file gives twice. Each is the window the running program shows, filled by
// the real load. For looking at them; not a test.
//
//   q740-prompt-list-screenshot --out DIR

#include "model/FileDrive.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDriveState.h"
#include "model/VersionDefinitions.h"
#include "platform/ProgramFont.h"
#include "platform/PromptListDialog.h"
#include "platform/QtPrompt.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

// Answers every list with its first button after saving a picture of its window.
class GrabbingPrompt : public q740::QtPrompt
{
public:
    explicit GrabbingPrompt(QDir folder) : m_folder(std::move(folder)) {}

    QStringList names;

    q740::PromptButton askListNow(const q740::PromptListRequest &request) override
    {
        q740::PromptListDialog dialog(request, applicationTitle());
        dialog.show();
        QEventLoop loop;
        QTimer::singleShot(200, &loop, &QEventLoop::quit);
        loop.exec();
        const QString name = names.isEmpty() ? QStringLiteral("list.png") : names.takeFirst();
        if (!dialog.grab().save(m_folder.filePath(name)))
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(name));
        return answer;
    }
    q740::PromptButton askNow(const q740::PromptRequest &request) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.text));
        return q740::PromptButton::Ok;
    }
    q740::PromptButton answer = q740::PromptButton::Cancel;

private:
    QDir m_folder;
};

QByteArray readAll(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

void setLineValue(QByteArray &text, const QByteArray &key, const QByteArray &value)
{
    const qsizetype start = text.indexOf("\r\n" + key + "=");
    if (start < 0)
        return;
    const qsizetype from = start + 2 + key.size() + 1;
    text.replace(from, text.indexOf(';', start) - from, value);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::installProgramFont();
    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("folder for the PNG files"), QStringLiteral("dir"));
    parser.addOption(out);
    parser.process(app);
    if (!parser.isSet(out))
        return 2;
    const QDir folder(parser.value(out));

    GrabbingPrompt prompt(folder);
    if (!InitializeTableBuilder(prompt))
        return 1;
    driveState().SoftwareVersionIndex = Tables().LastFlashVersionIndex;
    driveState().SelectedFlashNo = quint16(Tables().FlashVersionTable[size_t(Tables().LastFlashVersionIndex)]->FlashNum);
    if (!BuildAllTables(1, prompt))
        return 1;

    const QString file = folder.filePath(QStringLiteral("screenshot.Q740Proj"));
    if (!q740::WriteRecoveryBackup(file))
        return 1;
    const QByteArray whole = readAll(file);

    QByteArray text = whole;
    for (const auto &[key, value] : {std::pair{"00-12", "150.0"}, {"00-14", "9999.0"}, {"01-10", "1500.0"},
                                     {"01-15", "70000"}, {"08-02", "4000"}})
        setLineValue(text, key, value);
    writeAll(file, text);
    prompt.names = {QStringLiteral("question-out-of-range.png")};
    q740::LoadDriveFile(file, q740::DriveFileVariant::Project, prompt);

    text = whole;
    text.truncate(text.indexOf("\r\n08-") + 2);
    writeAll(file, text);
    prompt.names = {QStringLiteral("question-missing-rows.png")};
    q740::LoadDriveFile(file, q740::DriveFileVariant::Project, prompt);

    text = whole;
    text.replace("\r\n00-14=", "\r\n00-14= ");
    text.replace("\r\n01-10=", "\r\n01-10=1x");
    text.replace("\r\n02-01=", "\r\n02-01 ");
    writeAll(file, text);
    prompt.names = {QStringLiteral("list-unreadable-lines.png")};
    q740::LoadDriveFile(file, q740::DriveFileVariant::Project, prompt);

    text = whole;
    text.replace("\r\n02-01=", "\r\n02-01 ");
    text.append("00-12=55.0;\r\n01-10=12.5;\r\n");
    writeAll(file, text);
    prompt.names = {QStringLiteral("list-repeated-parameters.png")};
    q740::LoadDriveFile(file, q740::DriveFileVariant::Project, prompt);

    QFile::remove(file);
    return 0;
}
