#pragma once

// Header only: the window reports' tests check that a report is one Letter page with 10 mm
// margins and read its laid-out texts.

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportLayouter.h"

#include <gtest/gtest.h>

#include <QString>

namespace q740::test {

// The texts of the report's page, joined by "|"; a failure unless it lays out to one Letter page
// named name.
inline QString onePageTexts(const ReportDocument &doc, const QString &name)
{
    EXPECT_EQ(doc.name, name);
    EXPECT_EQ(doc.page.paperMm, QSizeF(215.9, 279.4));
    EXPECT_EQ(doc.page.marginsMm, QMarginsF(10, 10, 10, 10));
    const ReportLayoutResult laid = ReportLayouter::layout(doc);
    EXPECT_TRUE(laid.outcome.ok()) << laid.outcome.text.toStdString();
    EXPECT_EQ(laid.report.pageCount(), 1);
    return laid.report.pages.isEmpty() ? QString() : laid.report.pages[0].texts().join(QLatin1Char('|'));
}

} // namespace q740::test
