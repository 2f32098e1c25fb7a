#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace q740::layers {

namespace {

struct Unit
{
    std::string library;
    bool widgets = false;
};

std::vector<std::string> splitTabs(const std::string &line)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t'))
        parts.push_back(part);
    return parts;
}

std::string folderOf(const std::string &path)
{
    return path.substr(0, path.find('/'));
}

// The folder a file lies in: "monitor/trend/Loop.cpp" -> "monitor/trend", "monitor/Units.h" -> "monitor".
std::string subfolderOf(const std::string &path)
{
    return std::filesystem::path(path).parent_path().generic_string();
}

// An include from one subfolder of a top folder into another (the top folder's own files count as
// one subfolder), whichever libraries hold the two files, where the first such include was found.
struct SubfolderEdge
{
    std::string file;
    int line = 0;
    std::string written;
};

// Inside a top folder its subfolders are layers too: an include whose target subfolder reaches back
// to the including one (directly or through others) closes a cycle. The libraries' link order does
// not rule that out: the files of two subfolders may lie in different libraries, and one library
// may hold files of several subfolders.
void reportSubfolderCycles(const std::map<std::pair<std::string, std::string>, SubfolderEdge> &edges,
                           std::vector<LayerFault> &faults)
{
    std::map<std::string, std::set<std::string>> next;
    for (const auto &[ends, edge] : edges)
        next[ends.first].insert(ends.second);
    // The way from one subfolder to another, or an empty list when there is none.
    const std::function<std::vector<std::string>(const std::string &, const std::string &, std::set<std::string> &)>
        way = [&](const std::string &from, const std::string &to, std::set<std::string> &seen) {
            if (from == to)
                return std::vector<std::string>{to};
            if (!seen.insert(from).second)
                return std::vector<std::string>{};
            const auto out = next.find(from);
            if (out != next.end()) {
                for (const std::string &step : out->second) {
                    std::vector<std::string> rest = way(step, to, seen);
                    if (!rest.empty()) {
                        rest.insert(rest.begin(), from);
                        return rest;
                    }
                }
            }
            return std::vector<std::string>{};
        };
    for (const auto &[ends, edge] : edges) {
        std::set<std::string> seen;
        const std::vector<std::string> back = way(ends.second, ends.first, seen);
        if (back.empty())
            continue;
        std::string through;
        for (const std::string &folder : back)
            through += (through.empty() ? "" : " -> ") + folder + "/";
        faults.push_back({edge.file, edge.line,
            "\"" + edge.written + "\" closes a cycle between subfolders: " + ends.first + "/ -> " + through});
    }
}

// "a/b/../c.h" -> "a/c.h"; an include that climbs above the root keeps its "..", so it matches no unit.
std::string normalized(const std::filesystem::path &path)
{
    return path.lexically_normal().generic_string();
}

}  // namespace

std::string LayerFault::text() const
{
    return file + ":" + std::to_string(line) + ": " + reason;
}

LayerCheckResult checkLayers(const std::filesystem::path &sourceRoot, const std::filesystem::path &manifest)
{
    LayerCheckResult result;
    std::ifstream in(manifest);
    if (!in) {
        result.manifestError = manifest.string() + ": cannot be read";
        return result;
    }
    std::map<std::string, int> rankOf;
    std::map<std::string, Unit> units;
    std::vector<std::string> order;  // files in manifest order, for a stable report
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> parts = splitTabs(line);
        if (parts.size() == 3 && parts[0] == "layer") {
            rankOf[parts[2]] = std::stoi(parts[1]);
        } else if (parts.size() == 4 && parts[0] == "file" && (parts[3] == "core" || parts[3] == "ui")) {
            units[parts[1]] = Unit{parts[2], parts[3] == "ui"};
            order.push_back(parts[1]);
        } else {
            result.manifestError = manifest.string() + ":" + std::to_string(lineNumber) + ": not a layer or file line";
            return result;
        }
    }
    for (const std::string &path : order) {
        if (!rankOf.contains(folderOf(path))) {
            result.manifestError = path + ": folder " + folderOf(path) + " has no layer";
            return result;
        }
    }

    std::map<std::pair<std::string, std::string>, SubfolderEdge> subfolderEdges;
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const std::string &path : order) {
        std::ifstream source(sourceRoot / path);
        if (!source)
            continue;  // a listed file that does not exist fails the build, not this check
        ++result.filesChecked;
        const Unit &unit = units.at(path);
        const std::string folder = folderOf(path);
        const std::filesystem::path directory = std::filesystem::path(path).parent_path();
        int number = 0;
        std::smatch match;
        while (std::getline(source, line)) {
            ++number;
            if (!std::regex_search(line, match, includeLine))
                continue;
            const std::string written = match[1];
            // The compiler looks beside the including file first, then from the source root.
            std::string target = normalized(directory / written);
            if (!units.contains(target))
                target = normalized(written);
            const auto found = units.find(target);
            if (found == units.end())
                continue;  // a system or test header: not part of any layer
            const std::string targetFolder = folderOf(target);
            if (targetFolder != folder && rankOf.at(targetFolder) >= rankOf.at(folder)) {
                result.faults.push_back({path, number,
                    "\"" + written + "\" goes up from " + folder + "/ to " + targetFolder + "/ ("
                        + folder + "/ may use only the folders below it)"});
            }
            if (targetFolder == folder && subfolderOf(target) != subfolderOf(path))
                subfolderEdges.try_emplace({subfolderOf(path), subfolderOf(target)},
                                           SubfolderEdge{path, number, written});
            if (!unit.widgets && found->second.widgets) {
                result.faults.push_back({path, number,
                    "\"" + written + "\" is in the widgets library " + found->second.library + "; "
                        + unit.library + " links QtCore only"});
            }
        }
    }
    reportSubfolderCycles(subfolderEdges, result.faults);
    return result;
}

}  // namespace q740::layers
