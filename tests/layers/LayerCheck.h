#pragma once

// Checks that the include lines of the program's libraries point down the layer order, never from
// a QtCore library into a widgets library, and that the subfolders of one folder are layers too: no
// include closes a cycle between two of them (the folder's own files count as one subfolder), also
// when their files lie in different libraries. The libraries, their kinds and the folder layers
// come from a manifest that the build writes at configure time, so the check knows exactly what
// CMake builds.

#include <filesystem>
#include <string>
#include <vector>

namespace q740::layers {

// One include line that breaks the order, as "<file>:<line>: <reason>".
struct LayerFault
{
    std::string file;  // relative to the source root
    int line = 0;
    std::string reason;

    std::string text() const;
};

struct LayerCheckResult
{
    std::vector<LayerFault> faults;
    int filesChecked = 0;
    std::string manifestError;  // a manifest that cannot be read or names an unknown folder
};

// The manifest has tab-separated lines:
//   layer <TAB> <rank> <TAB> <folder>     folders of one rank do not use each other
//   file  <TAB> <path> <TAB> <library> <TAB> core|ui
// Paths are relative to sourceRoot. Lines starting with '#' are comments.
LayerCheckResult checkLayers(const std::filesystem::path &sourceRoot, const std::filesystem::path &manifest);

}  // namespace q740::layers
