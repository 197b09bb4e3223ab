/*
 * Turns a small text file into calls of Options::applySetting and collects a message for each line
 * that fails. The file is read whole, then applyLine takes its lines in order and returns an empty
 * string unless the line is bad, so one bad line does not stop those after it.
 */
#include "desktop/ParentsFile.h"

#include "engine/services/FileUtils.h"

#include <sstream>

namespace desktop {

namespace {

// A parent writes a handful of lines; a file far larger is not read.
constexpr std::size_t kLargestFile = 64 * 1024;

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Why one line is bad; "" when it is a setting (applied), blank or a comment.
std::string applyLine(const std::string& raw, Options& options)
{
    // The cut comes before the trim, so blanks in front of a '#' go too; without a '#', find gives
    // npos and substr keeps the whole line.
    const std::string line = trimmed(raw.substr(0, raw.find('#')));
    if (line.empty())
        return {};
    const auto gap = line.find_first_of(" \t");
    if (gap == std::string::npos)
        return "'" + line + "' wants a value";
    const std::string key = line.substr(0, gap);
    const std::string value = trimmed(line.substr(gap));
    if (value.find_first_of(" \t") != std::string::npos)
        return key + " wants one value, not '" + value + "'";
    return options.applySetting(key, value) ? std::string() : options.error();
}

} // namespace

std::vector<std::string> ParentsFile::apply(const std::string& path, Options& options)
{
    std::vector<std::string> problems;
    const auto bytes = engine::FileUtils::readRegularFile(path, kLargestFile);
    if (!bytes)
        return problems;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::string line;
    // Blank and comment lines are counted too, so the number matches the line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (std::string why = applyLine(line, options); !why.empty())
            problems.push_back(path + " line " + std::to_string(number) + ": " + why + "; the line is ignored");
    }
    return problems;
}

} // namespace desktop
