#pragma once

#include <QString>

namespace q740 {

// The rules that keep help inside its folder: a topic name becomes a page file name, and a path
// counts only when it is an existing file that lies inside the folder once links and ".." are
// resolved.
class HelpFolder
{
public:
    // The page file of a topic: the extension of its last path segment replaced by ".htm", or
    // ".htm" appended ("a.b" gives "a.htm", "Edit_Parameters" gives "Edit_Parameters.htm").
    static QString pageFileName(const QString &topic);
    // The canonical path of `path` (absolute, or relative to `folder`) when it is an existing
    // file inside `folder`; empty otherwise. `folder` need not be canonical.
    static QString fileInside(const QString &folder, const QString &path);
    // True for the page types the viewer shows itself (.htm, .html).
    static bool isPage(const QString &path);
};

} // namespace q740
