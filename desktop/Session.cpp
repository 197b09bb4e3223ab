#include "desktop/Session.h"

#include "desktop/InstallLayout.h"
#include "desktop/LanguageChoice.h"
#include "desktop/ParentsFile.h"
#include "engine/services/Audio.h"
#include "engine/services/FileUtils.h"
#include "engine/services/NotificationCenter.h"
#include "game/uikit/QKUtilities.h"
#include "runner/JsonWriter.h"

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

// The album: "dressup" in the user's pictures folder; without a home, in the writable folder.
std::string albumFolder(const std::string& writable)
{
    const std::string pictures = InstallLayout::picturesFolder();
    if (!pictures.empty())
        return pictures + "/dressup";
    std::fprintf(stderr,
                 "dressup: warning: no pictures folder (HOME is not an absolute folder); the album is '%salbum'\n",
                 writable.c_str());
    return writable + "album";
}

} // namespace

Session::Session(const Options& options) : m_options(options) {}

Session::~Session()
{
    close();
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
        if (!engine::FileUtils::takesLongestOwnName(data, error))
            return false;
        std::error_code ec;
        std::filesystem::create_directories(data, ec);
        if (ec || !std::filesystem::is_directory(data)) {
            error = "cannot make the data folder '" + *m_options.data + "'";
            return false;
        }
        files.setWritablePath(withSlash(data));
    } else {
        // Never the engine's own default: without a home it is the working folder.
        std::string data = InstallLayout::dataFolder(error);
        if (data.empty())
            return false;
        files.setWritablePath(data);
    }
    if (!engine::FileUtils::takesLongestOwnName(files.getWritablePath(), error))
        return false;
    if (!m_folderLock.acquire(files.getWritablePath(), error))
        return false;
    m_album = absolute(m_options.album ? *m_options.album : albumFolder(files.getWritablePath()));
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
    // Someone at a window gets the mail program, after a grown-up's answer;
    // a headless run starts none, and asks nobody.
    if (!m_options.headless) {
        config.mailProgram = "xdg-email";
        config.mailGate = true;
    }
    config.mail = m_options.mail;
    for (std::size_t key = 0; key < design::texts::kTextCount; ++key)
        config.texts.emplace_back(design::texts::kTextNames[key],
                                  (*m_language)[static_cast<design::texts::Text>(key)]);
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
    readParentsFile();
    chooseLanguage();
    if (m_options.trace && !m_core.openTrace(*m_options.trace, error))
        return false;
    // Headless runs are reproducible: the game's lrand48 always starts from the seed.
    if (m_options.headless || m_options.seed)
        srand48(m_options.seed.value_or(1));
    else
        srand48(static_cast<long>(std::time(nullptr)));
    startAudio(silentAudio);
    startHost();
    observeUnsavedPictures();
    return true;
}

void Session::chooseLanguage()
{
    std::string note;
    m_language = &LanguageChoice::choose(m_options.lang, LanguageChoice::processEnvironment, note);
    if (!note.empty())
        std::fprintf(stderr, "dressup: warning: %s\n", note.c_str());
    // English is the common folder's: no language folder is looked in.
    engine::FileUtils::shared()->setLanguage(m_language->isEnglish() ? "" : m_language->code);
}

void Session::readParentsFile()
{
    const std::string path = engine::FileUtils::shared()->getWritablePath() + ParentsFile::kFileName;
    for (const std::string& problem : ParentsFile::apply(path, m_options))
        std::fprintf(stderr, "dressup: %s\n", problem.c_str());
}

void Session::startAudio(bool silent)
{
    engine::AudioPlayer& audio = *engine::AudioPlayer::shared();
    audio.open(silent);
    if (m_options.mute)
        audio.setMuted(true);
    // Only a choice away from the defaults is made (and traced).
    if (!m_options.music)
        audio.setMusicOn(false);
    if (!m_options.effects)
        audio.setEffectsOn(false);
}

void Session::observeUnsavedPictures()
{
    // A picture the game could not write never reaches the host, so the
    // runner says so itself, once for every save that failed (traced as the
    // host's notices are).
    m_noticeObserver = engine::NotificationCenter::shared()->addObserver(
        QKUtilities::kPictureNotSavedNotification, [this](engine::Object*) {
            using design::texts::Text;
            const std::string title = (*m_language)[Text::PictureNotSaved];
            const std::string detail =
                design::texts::fill((*m_language)[Text::PictureNotWritten], engine::FileUtils::shared()->getWritablePath());
            m_notices.emplace_back(title, detail);
            runner::JsonWriter record;
            record.beginObject().key("call").value("notice").key("args").beginArray();
            record.value(title).value(detail).endArray().endObject();
            m_core.trace().hostCall(record.str());
        });
}

bool Session::takeNotice(std::string& title, std::string& detail, std::string& picture)
{
    if (m_host.takeNotice(title, detail, picture))
        return true;
    picture.clear();
    if (m_notices.empty())
        return false;
    title = std::move(m_notices.front().first);
    detail = std::move(m_notices.front().second);
    m_notices.pop_front();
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

void Session::pump()
{
    keepWritableFolder();
    m_host.pump();
}

void Session::keepWritableFolder()
{
    if (!m_folderLock.held() || m_folderLock.isStillHeld())
        return;
    const std::string folder = m_folderLock.folder();
    m_folderLock.release();
    // Made again only when nothing is at the path: a folder someone else put
    // there (another runner's, counting its own pictures) is not ours to write in.
    std::error_code ec;
    std::string error;
    const bool made = std::filesystem::create_directories(folder, ec);
    if (made && m_folderLock.acquire(folder, error)) {
        std::fprintf(stderr, "dressup: the data folder '%s' was removed while the game ran; it is made again\n",
                     folder.c_str());
        return;
    }
    const std::string why = ec ? "cannot be made again (" + ec.message() + ")"
                            : made ? "is taken by another run" : "is now another folder";
    const std::string refuge = privateFolder();
    engine::FileUtils::shared()->setWritablePath(refuge);
    if (refuge != kNowhere)
        m_folderLock.acquire(refuge, error);
    std::fprintf(stderr,
                 "dressup: the data folder '%s' was removed while the game ran and %s; this run no longer "
                 "writes in it: its pictures go to the album and to '%s'\n",
                 folder.c_str(), why.c_str(), refuge == kNowhere ? "nowhere" : refuge.c_str());
}

std::string Session::privateFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (tmp && *tmp == '/' ? std::string(tmp) : std::string("/tmp")) + "/dressup-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return kNowhere;
    return withSlash(pattern);
}

bool Session::takeExitRequest()
{
    return m_host.takeExitRequest();
}

void Session::close()
{
    if (m_noticeObserver)
        engine::NotificationCenter::shared()->removeObserver(m_noticeObserver);
    m_noticeObserver = 0;
    m_core.close();
}

} // namespace desktop
