/*
 * Collects named report fills in four ordered lists (texts, visibility, fill colours and pictures)
 * and later writes them onto a ReportDocument. Every setter goes through put, which overwrites an
 * entry whose name matches without regard to case, so a name holds at most one value per list.
 * Every getter goes through find, using the same comparison. setHeader derives the texts shared by
 * window reports from a ReportHeader. applyTo replays all four lists onto the document, with
 * visibility last.
 */
#include "monitor/ReportFill.h"

#include "model/VarDriveState.h"

namespace q740 {

const QString ReportFill::kFooterText = QStringLiteral("ZEMO Q740 Link Software");

namespace {

// Linear scan over a short list. A later "userinfo" after "UserInfo" replaces the value but keeps
// the first spelling and its position in the list.
template <typename T> void put(QList<QPair<QString, T>> &list, const QString &name, const T &value)
{
    for (auto &entry : list) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
            entry.second = value;
            return;
        }
    }
    list.append({name, value});
}

// Returns the first match; put ensures there is never more than one.
template <typename T> std::optional<T> find(const QList<QPair<QString, T>> &list, const QString &name)
{
    for (const auto &entry : list) {
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return std::nullopt;
}

} // namespace

ReportHeader ReportHeader::current(bool driveOnline, bool demoRunning)
{
    const ProjectState &project = projectState();
    return {projectInfoLines(), project.CurrentProjectName, project.ProjectUserName, driveOnline,
            demoRunning};
}

QString ReportFill::onlineText(bool driveOnline, bool demoRunning)
{
    // Demo mode shows only while offline; online with the demonstration running still reads
    // "ONLINE".
    if (!driveOnline && demoRunning)
        return QStringLiteral("DEMO MODE");
    return driveOnline ? QStringLiteral("ONLINE") : QStringLiteral("OFFLINE");
}

void ReportFill::setHeader(const ReportHeader &header, InfoLineBreaks breaks)
{
    // Lines are joined with carriage returns: ["A","B"] gives "A\rB" with Between and "A\rB\r"
    // with AfterEach. An empty list gives an empty text either way.
    QString info = header.InfoLines.join(QLatin1Char('\r'));
    if (breaks == InfoLineBreaks::AfterEach && !header.InfoLines.isEmpty())
        info += QLatin1Char('\r');
    setText(QStringLiteral("UserInfo"), info);
    setText(QStringLiteral("ProjectName"), header.ProjectName);
    setText(QStringLiteral("UserName"), header.UserName);
    setText(QStringLiteral("PrintFooter"), kFooterText);
    setText(QStringLiteral("ONLINE_Label"), onlineText(header.DriveOnline, header.DemoRunning));
}

void ReportFill::setText(const QString &name, const QString &text)
{
    put(m_texts, name, text);
}

void ReportFill::setVisible(const QString &name, bool visible)
{
    put(m_visible, name, visible);
}

void ReportFill::setFillColour(const QString &name, const QColor &colour)
{
    put(m_colours, name, colour);
}

void ReportFill::setPicture(const QString &name, const QImage &picture)
{
    put(m_pictures, name, picture);
}

std::optional<QString> ReportFill::text(const QString &name) const
{
    return find(m_texts, name);
}

std::optional<bool> ReportFill::visible(const QString &name) const
{
    return find(m_visible, name);
}

std::optional<QColor> ReportFill::fillColour(const QString &name) const
{
    return find(m_colours, name);
}

std::optional<QImage> ReportFill::picture(const QString &name) const
{
    return find(m_pictures, name);
}

void ReportFill::applyTo(ReportDocument &report) const
{
    for (const auto &entry : m_texts)
        report.setText(entry.first, entry.second, Qt::CaseInsensitive);
    for (const auto &entry : m_colours)
        report.setFillColor(entry.first, entry.second, Qt::CaseInsensitive);
    for (const auto &entry : m_pictures)
        report.setPicture(entry.first, entry.second, Qt::CaseInsensitive);
    // Visibility last: a picture that could not be had stays hidden.
    for (const auto &entry : m_visible)
        report.setVisible(entry.first, entry.second, Qt::CaseInsensitive);
}

} // namespace q740
