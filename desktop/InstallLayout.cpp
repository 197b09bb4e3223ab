/*
 * Works out folders from the environment, the running executable's place and the user's desktop
 * settings. Shipped files are looked for beside the executable first, with paths fixed at build
 * time as the fallback. User folders go from the most specific setting to a default under HOME.
 * Nothing is cached, so each call sees the current environment and disk.
 */
#include "desktop/InstallLayout.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef DRESSUP_ASSET_DIR
#define DRESSUP_ASSET_DIR "assets"
#endif
#ifndef DRESSUP_HOST_JAR
#define DRESSUP_HOST_JAR ""
#endif

namespace desktop {

namespace {

// The variable's value when it is an absolute path, else "".
std::string absoluteVariable(const char* name)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? std::string(value) : std::string();
}

// "" when `folder` (made when missing) takes files; else why not.
std::string unwritable(const std::string& folder)
{
    // Creating the folder comes first, so a first run passes; the error_code overloads report
    // failure without throwing.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return ec.message();
    if (!std::filesystem::is_directory(folder, ec))
        return "not a folder";
    // Adding files to a folder takes search permission (X) as well as write permission (W).
    return access(folder.c_str(), W_OK | X_OK) == 0 ? std::string() : std::string(std::strerror(errno));
}

// XDG_PICTURES_DIR="$HOME/..." or "/..." from user-dirs.dirs; "" when absent or relative.
std::string userDirsPictures(const std::string& home)
{
    std::string config = absoluteVariable("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = home + "/.config";
    // With no config folder the empty path fails to open, the loop reads nothing and the result is
    // "".
    std::ifstream in(config.empty() ? std::string() : config + "/user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The key itself ends in a quote, so a line holding just the key would pass the last test;
        // the size test rejects it before the length below could wrap under zero.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"')
            continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Dropping 5 characters keeps the slash: "$HOME/Art" with home "/home/u" gives
        // "/home/u/Art".
        if (value.rfind("$HOME/", 0) == 0 && !home.empty())
            return home + value.substr(5);
        // The first well-formed line decides, even when its value is refused; later ones are not
        // read.
        return value.empty() || value[0] != '/' ? std::string() : value;
    }
    return {};
}

} // namespace

std::string InstallLayout::installedData()
{
    std::error_code ec;
    std::filesystem::path runner = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
    // Two parents up from the file: /usr/games/runner leads to /usr/share/games/dressup.
    std::filesystem::path data = runner.parent_path().parent_path() / "share" / "games" / "dressup";
    return std::filesystem::is_directory(data, ec) ? data.lexically_normal().string() : std::string();
}

std::string InstallLayout::assetFolder()
{
    std::string data = installedData();
    return data.empty() ? std::string(DRESSUP_ASSET_DIR) : data + "/assets";
}

std::string InstallLayout::hostJar()
{
    std::string data = installedData();
    return data.empty() ? std::string(DRESSUP_HOST_JAR) : data + "/dressup_host.jar";
}

std::string InstallLayout::dataFolder(std::string& error)
{
    std::string base = absoluteVariable("XDG_DATA_HOME");
    const char* from = "XDG_DATA_HOME";
    if (base.empty()) {
        const std::string home = absoluteVariable("HOME");
        if (home.empty()) {
            error = "nowhere to keep the game's settings and pictures: neither XDG_DATA_HOME nor HOME names "
                    "an absolute folder; give one with --data DIR";
            return {};
        }
        base = home + "/.local/share";
        from = "HOME";
    }
    // Normalising removes doubled slashes, as when the variable ends in one.
    const std::string folder = std::filesystem::path(base + "/dressup/dressup").lexically_normal().string();
    if (std::string why = unwritable(folder); !why.empty()) {
        error = "cannot write the game's settings and pictures in '" + folder + "' (from " + from + "): " + why +
                "; give a writable folder with --data DIR";
        return {};
    }
    // The closing slash lets callers append a file name directly.
    return folder + "/";
}

std::string InstallLayout::picturesFolder()
{
    if (std::string pictures = absoluteVariable("XDG_PICTURES_DIR"); !pictures.empty())
        return pictures;
    const std::string home = absoluteVariable("HOME");
    if (std::string pictures = userDirsPictures(home); !pictures.empty())
        return pictures;
    return home.empty() ? std::string() : home + "/Pictures";
}

} // namespace desktop
