#pragma once

// The report information editor: a free text printed on the reports. The text is kept here and
// stays from one showing to the next; Accept and Cancel only close.

#include <QString>

class ReportInformation
{
public:
    static const QString kCaption;
    static constexpr int kMaxInformationLength = 1600;

    // The text to show; view-only when the caller asked for it.
    QString show() const { return m_text; }
    bool viewOnly() const { return m_viewOnly; }
    void setViewOnly(bool viewOnly) { m_viewOnly = viewOnly; }
    // Every edit of the text is kept at once.
    void textChanged(const QString &text) { m_text = text; }
    // The text the reports print.
    QString text() const { return m_text; }

private:
    QString m_text;
    bool m_viewOnly = false;
};
