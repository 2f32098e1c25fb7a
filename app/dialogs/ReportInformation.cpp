#include "app/dialogs/ReportInformation.h"

#include "app/dialogs/DialogAnswers.h"

const QString ReportInformation::kCaption = QStringLiteral("Report Information");

QString ReportInformation::show() const
{
    return DialogAnswers().ReportInfoText;
}

bool ReportInformation::viewOnly() const
{
    return DialogAnswers().ReportInfoViewOnly;
}

void ReportInformation::textChanged(const QString &text)
{
    DialogAnswers().ReportInfoText = text;
}
