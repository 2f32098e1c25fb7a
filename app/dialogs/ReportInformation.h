#pragma once

// The report information editor: a free text printed on the reports. The text is kept in
// DialogAnswers().ReportInfoText and stays from one showing to the next; Accept and Cancel only
// close.

#include <QString>

class ReportInformation
{
public:
    static const QString kCaption;
    static constexpr int kMaxInformationLength = 1600;

    // The text to show; view-only when the caller asked for it.
    QString show() const;
    bool viewOnly() const;
    // Every edit of the text is kept at once.
    void textChanged(const QString &text);
};
