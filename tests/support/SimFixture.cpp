/*
 * Runs the drive simulator as a child process driven through its standard input and output.
 * startSim launches it with a log file in the fixture's temporary folder and reads the READY lines
 * that announce its endpoints. simCommand writes one command line and waits for its OK or ERR
 * answer, and the request queries parse the REQ lines of that log. Output is buffered in m_stdout
 * and cut into lines by readLine for every reader, so a line left over from one call is seen by
 * the next.
 */
#include "support/SimFixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace q740::test {

namespace {

// Each limit bounds a whole phase: startup up to READY, one command's answer, and each of the
// three stop attempts.
constexpr int kStartTimeoutMs = 10000;
constexpr int kCommandTimeoutMs = 5000;
constexpr int kStopTimeoutMs = 3000;

} // namespace

QString SimFixture::simBinary()
{
    return QStringLiteral(Q740_BINARY_DIR "/bin/q740-drive-sim");
}

void SimFixture::TearDown()
{
    stopSim();
}

// Returns one whole line from the buffer, reading more output until one arrives, the deadline
// passes or the process stops; a partial last line stays buffered.
bool SimFixture::readLine(QString &line, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const qsizetype newline = m_stdout.indexOf('\n');
        if (newline >= 0) {
            line = QString::fromUtf8(m_stdout.left(newline)).trimmed();
            m_stdout.remove(0, newline + 1);
            return true;
        }
        if (deadline.hasExpired() || m_sim->state() != QProcess::Running)
            return false;
        // The wait is kept at 1 ms or more, so the call always waits a positive time and the loop
        // then rechecks the deadline.
        m_sim->waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        m_stdout += m_sim->readAllStandardOutput();
    }
}

bool SimFixture::startSim(const QStringList &arguments)
{
    // An earlier simulator is stopped first, and the ports and pty path are cleared below, so
    // values from a previous run never carry over.
    stopSim();
    if (!m_dir.isValid()) {
        ADD_FAILURE() << "no temporary folder for the simulator's log";
        return false;
    }
    // The old log is removed so simLog and simRequests see only this run's lines.
    QFile::remove(m_dir.filePath(QStringLiteral("sim.log")));
    m_sim = std::make_unique<QProcess>();
    m_sim->setProcessChannelMode(QProcess::SeparateChannels);
    m_stdout.clear();
    m_tcpPort = m_rtuTcpPort = m_controlPort = 0;
    m_ptyPath.clear();
    QStringList args = arguments;
    // Most tests want parameter registers they fully control; those that want a drive fresh from
    // the factory ask for it.
    if (!args.contains(QStringLiteral("--parameters")))
        args << QStringLiteral("--parameters") << QStringLiteral("zero");
    args << QStringLiteral("--log") << m_dir.filePath(QStringLiteral("sim.log"));
    m_sim->start(simBinary(), args);
    if (!m_sim->waitForStarted(kStartTimeoutMs)) {
        ADD_FAILURE() << "the drive simulator did not start: " << simBinary().toStdString() << ": "
                      << m_sim->errorString().toStdString();
        return false;
    }
    // A bare READY line ends startup. Before it, lines like "READY tcp host:port" name the
    // endpoints: the number after the last colon becomes the tcp, rtutcp or control port, and rtu
    // keeps the whole text as the pty path. Other lines are ignored.
    static const QRegularExpression ready(QStringLiteral("^READY (\\w+) (\\S+)$"));
    const QDeadlineTimer deadline(kStartTimeoutMs);
    QString line;
    while (readLine(line, int(std::max<qint64>(1, deadline.remainingTime())))) {
        if (line == QLatin1String("READY"))
            return true;
        const QRegularExpressionMatch match = ready.match(line);
        if (!match.hasMatch())
            continue;
        const QString kind = match.captured(1);
        const QString where = match.captured(2);
        const quint16 port = quint16(where.section(u':', -1).toUInt());
        if (kind == QLatin1String("tcp"))
            m_tcpPort = port;
        else if (kind == QLatin1String("rtutcp"))
            m_rtuTcpPort = port;
        else if (kind == QLatin1String("control"))
            m_controlPort = port;
        else if (kind == QLatin1String("rtu"))
            m_ptyPath = where;
    }
    // Reached when the output ends or the deadline passes without READY; standard error is
    // reported and the process is stopped.
    ADD_FAILURE() << "the drive simulator did not become ready: "
                  << QString::fromUtf8(m_sim->readAllStandardError()).toStdString();
    stopSim();
    return false;
}

void SimFixture::stopSim()
{
    if (!m_sim)
        return;
    if (m_sim->state() != QProcess::NotRunning) {
        // End of input makes it quit cleanly; then ask, then insist.
        m_sim->closeWriteChannel();
        // Each of the three steps waits up to kStopTimeoutMs, so a simulator that ignores all of
        // them holds the test for about 3 × 3000 = 9000 ms.
        if (!m_sim->waitForFinished(kStopTimeoutMs)) {
            m_sim->terminate();
            if (!m_sim->waitForFinished(kStopTimeoutMs)) {
                m_sim->kill();
                m_sim->waitForFinished(kStopTimeoutMs);
            }
        }
    }
    m_sim.reset();
}

// Unlike stopSim, this keeps m_sim, so a test can check the crash and later call startSim or
// stopSim.
void SimFixture::killSim()
{
    if (!m_sim || m_sim->state() == QProcess::NotRunning)
        return;
    m_sim->kill();
    m_sim->waitForFinished(kStopTimeoutMs);
}

bool SimFixture::simRunning() const
{
    return m_sim && m_sim->state() == QProcess::Running;
}

QString SimFixture::simCommand(const QString &line)
{
    if (!simRunning()) {
        ADD_FAILURE() << "simulator command without a running simulator: " << line.toStdString();
        return {};
    }
    m_sim->write(line.toUtf8() + '\n');
    m_sim->waitForBytesWritten(kCommandTimeoutMs);
    QString answer;
    const QDeadlineTimer deadline(kCommandTimeoutMs);
    // Lines starting with neither OK nor ERR are skipped while waiting for the answer.
    while (readLine(answer, int(std::max<qint64>(1, deadline.remainingTime())))) {
        if (answer.startsWith(QLatin1String("OK")) || answer.startsWith(QLatin1String("ERR")))
            return answer;
    }
    ADD_FAILURE() << "the simulator did not answer: " << line.toStdString();
    return {};
}

QList<quint16> SimFixture::simRegisters(int unit, int address, int count)
{
    const QString answer = simCommand(QStringLiteral("get %1 %2 %3").arg(unit).arg(address).arg(count));
    QList<quint16> values;
    if (!answer.startsWith(QLatin1String("OK "))) {
        ADD_FAILURE() << "register read from the simulator failed: " << answer.toStdString();
        return values;
    }
    // The reply after "OK " is a list of hexadecimal words; a word that does not parse becomes 0.
    const QStringList words = answer.mid(3).split(u' ', Qt::SkipEmptyParts);
    for (const QString &word : words)
        values.append(quint16(word.toUInt(nullptr, 16)));
    return values;
}

QString SimFixture::simLog() const
{
    QFile file(m_dir.filePath(QStringLiteral("sim.log")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void SimFixture::command(const QString &line)
{
    const QString answer = simCommand(line);
    ASSERT_TRUE(answer.startsWith(QLatin1String("OK"))) << line.toStdString() << " -> " << answer.toStdString();
}

// m_requestsSeen marks how far earlier calls read, so each call returns only requests logged since
// the last one, and an empty list when nothing new was logged.
QList<SimRequest> SimFixture::newRequests()
{
    const QList<SimRequest> all = simRequests();
    const QList<SimRequest> fresh = all.mid(m_requestsSeen);
    m_requestsSeen = int(all.size());
    return fresh;
}

QList<SimRequest> SimFixture::withFunction(const QList<SimRequest> &requests, int function)
{
    QList<SimRequest> result;
    for (const SimRequest &r : requests) {
        if (r.function == function)
            result << r;
    }
    return result;
}

// Rereads the whole log on each call. In every REQ line, each key=value field fills one SimRequest
// member; the leading REQ word and unknown keys change nothing, and a reply of "-" leaves the
// reply empty.
QList<SimRequest> SimFixture::simRequests() const
{
    QList<SimRequest> requests;
    const QStringList lines = simLog().split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1String("REQ ")))
            continue;
        SimRequest request;
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        for (const QString &field : fields) {
            const QString key = field.section(u'=', 0, 0);
            const QString value = field.section(u'=', 1);
            if (key == QLatin1String("via"))
                request.via = value;
            else if (key == QLatin1String("conn"))
                request.connection = value.toInt();
            else if (key == QLatin1String("unit"))
                request.unit = value.toInt();
            else if (key == QLatin1String("fc"))
                request.function = value.toInt();
            else if (key == QLatin1String("addr"))
                request.address = value.toInt();
            else if (key == QLatin1String("count"))
                request.count = value.toInt();
            else if (key == QLatin1String("action"))
                request.action = value;
            else if (key == QLatin1String("frame"))
                request.frame = QByteArray::fromHex(value.toLatin1());
            else if (key == QLatin1String("reply") && value != QLatin1String("-"))
                request.reply = QByteArray::fromHex(value.toLatin1());
        }
        requests.append(request);
    }
    return requests;
}

} // namespace q740::test
