#include "platform/IPrompt.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileSystemModel>

namespace q740 {
namespace {

// The widget file dialog of the running program takes its name filters from the converted text: every
// pattern of the entry must reach it as a pattern of its own.
TEST(OpenDialogFilterTest, TheDialogFiltersOnEachPattern)
{
    QFileDialog dialog(nullptr, QStringLiteral("Open"), QString(),
                       IPrompt::toQtFilter(QStringLiteral(
                           "Q740 Program Files (*.Q740Proj;*.Q740PLC)|*.Q740Proj;*.Q740PLC|")));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto *model = dialog.findChild<QFileSystemModel *>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->nameFilters(), (QStringList{QStringLiteral("*.Q740Proj"), QStringLiteral("*.Q740PLC")}));
}

} // namespace
} // namespace q740
