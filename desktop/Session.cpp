#include "desktop/Session.h"

#include "engine/Audio.h"
#include "engine/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace desktop {

namespace {

std::string withSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// `path` made absolute against the working folder (nothing on disk is read).
std::string absolute(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

// The user's pictures folder: $XDG_PICTURES_DIR, else ~/Pictures.
std::string picturesFolder()
{
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg)
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/Pictures";
    return "Pictures";
}

} // namespace

Session::Session(const Options& options) : m_options(options) {}

Session::~Session()
{
    m_core.close();
}

bool Session::prepareFolders(std::string& error)
{
    engine::FileUtils& files = *engine::FileUtils::shared();
    // Absolute from the start: the game hands picture paths to the gallery,
    // the texture cache and the host, and a relative one would be looked up
    // in the artwork folders instead.
    files.setSearchPaths({withSlash(absolute(m_options.assets))});
    if (m_options.data) {
        std::string data = absolute(*m_options.data);
        std::error_code ec;
        std::filesystem::create_directories(data, ec);
        if (ec || !std::filesystem::is_directory(data)) {
            error = "cannot make the data folder '" + *m_options.data + "'";
            return false;
        }
        files.setWritablePath(withSlash(data));
    }
    if (!m_folderLock.acquire(files.getWritablePath(), error))
        return false;
    m_album = absolute(m_options.album ? *m_options.album : picturesFolder() + "/dressup");
    m_outbox = absolute(m_options.outbox ? *m_options.outbox : files.getWritablePath() + "outbox");
    return true;
}

void Session::startHost()
{
    if (m_options.noHost) {
        std::fprintf(stderr, "dressup: warning: running without the Java host (--no-host); host calls are skipped\n");
        return;
    }
    JvmHost::Config config;
    config.classPath = JvmHost::defaultClassPath();
    config.libraryFolder = JvmHost::gameLibraryFolder();
    config.album = m_album;
    config.outbox = m_outbox;
    // Someone at a window gets the mail program; a headless run starts none.
    if (!m_options.headless)
        config.mailProgram = "xdg-email";
    config.extraOptions = m_options.jvmOptions;
    std::string reason;
    if (!m_host.start(config, reason))
        std::fprintf(stderr, "dressup: warning: running without the Java host: %s; host calls are skipped\n",
                     reason.c_str());
}

bool Session::open(bool silentAudio, std::string& error)
{
    if (!prepareFolders(error))
        return false;
    if (m_options.trace && !m_core.openTrace(*m_options.trace, error))
        return false;
    // Headless runs are reproducible: the game's lrand48 always starts from the seed.
    if (m_options.headless || m_options.seed)
        srand48(m_options.seed.value_or(1));
    else
        srand48(static_cast<long>(std::time(nullptr)));
    engine::AudioPlayer::shared()->open(silentAudio);
    if (m_options.mute)
        engine::AudioPlayer::shared()->setMuted(true);
    startHost();
    return true;
}

bool Session::startSurface(int width, int height)
{
    return m_host.isRunning() && m_host.surfaceCreated(width, height);
}

void Session::afterFrame()
{
    // No one answers the exit question in a headless run; its host call is
    // in the trace. The window takes it itself after each frame.
    if (m_options.headless)
        m_host.takeExitRequest();
}

bool Session::takeExitRequest()
{
    return m_host.takeExitRequest();
}

} // namespace desktop
