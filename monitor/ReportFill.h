#pragma once

// What the fill of a window's report (the monitor report, the status report) hands to the
// report's description: object texts and visibility by object name, names compared without case.
// The fills are pure functions of a small state, so tests read their result as a table.

#include "platform/report/ReportDocument.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace q740 {

// The part of a window report that follows the project and the link rather than the window.
struct ReportHeader
{
    QStringList InfoLines; // the project information lines, without the empty ones at the end
    QString ProjectName;
    QString UserName;
    bool DriveOnline = false;
    bool DemoRunning = false;

    // The project's lines, name and user as they stand now.
    static ReportHeader current(bool driveOnline, bool demoRunning);
};

class ReportFill
{
public:
    // The footer's program notice.
    static const QString kFooterText;

    // "DEMO MODE" offline with the demonstration running, "ONLINE" online, else "OFFLINE".
    static QString onlineText(bool driveOnline, bool demoRunning);
    // How the information lines end in the "UserInfo" memo.
    enum class InfoLineBreaks { Between, AfterEach };
    // "ProjectName", "UserName", "UserInfo", the state memo "ONLINE_Label" and the footer's
    // "PrintFooter".
    void setHeader(const ReportHeader &header, InfoLineBreaks breaks);

    // A later entry of the same name (without case) replaces the earlier one.
    void setText(const QString &name, const QString &text);
    void setVisible(const QString &name, bool visible);
    // A shape's fill colour and a picture object's picture.
    void setFillColour(const QString &name, const QColor &colour);
    void setPicture(const QString &name, const QImage &picture);
    // The text filled in for name, compared without case; nullopt when the fill has none.
    std::optional<QString> text(const QString &name) const;
    std::optional<bool> visible(const QString &name) const;
    std::optional<QColor> fillColour(const QString &name) const;
    std::optional<QImage> picture(const QString &name) const;
    const QList<QPair<QString, QString>> &texts() const { return m_texts; }

    // Sets every item of each name, compared without case.
    void applyTo(ReportDocument &report) const;

private:
    QList<QPair<QString, QString>> m_texts;
    QList<QPair<QString, bool>> m_visible;
    QList<QPair<QString, QColor>> m_colours;
    QList<QPair<QString, QImage>> m_pictures;
};

} // namespace q740
