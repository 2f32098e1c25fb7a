#pragma once

#include <QString>

namespace q740 {

// Shows one page of the help folder. The help component decides which page; the display (a window
// in the program, a recorder in tests) shows it and keeps its links inside the folder.
class IHelpDisplay
{
public:
    virtual ~IHelpDisplay() = default;
    // `page` is a canonical path of an existing file inside `helpFolder` (canonical, no trailing
    // slash). False when it could not be shown.
    virtual bool showHelpPage(const QString &helpFolder, const QString &page) = 0;
};

} // namespace q740
