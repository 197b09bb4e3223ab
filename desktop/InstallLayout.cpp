#include "desktop/InstallLayout.h"

#include <filesystem>
#include <system_error>

#ifndef DRESSUP_ASSET_DIR
#define DRESSUP_ASSET_DIR "assets"
#endif
#ifndef DRESSUP_HOST_JAR
#define DRESSUP_HOST_JAR ""
#endif

namespace desktop {

std::string InstallLayout::installedData()
{
    std::error_code ec;
    std::filesystem::path runner = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {};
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

} // namespace desktop
