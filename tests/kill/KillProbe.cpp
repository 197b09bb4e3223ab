// kill_probe: the two halves of the kill-during-saves proof that bash cannot
// do well.
//
//   kill_probe png W H FILE...
//       Decodes each PNG through every row and the end chunks with libpng.
//       Prints "bad FILE: why" for each that is not a whole W x H picture;
//       exit 1 when any is bad.
//
//   kill_probe run LOG LIMIT-MS TRIGGER -- COMMAND ARGS...
//       Starts COMMAND (stdin from /dev/null, stdout and stderr into LOG) and
//       kills it with SIGKILL when TRIGGER fires, or at LIMIT-MS at the latest.
//       TRIGGER is one of
//         after MS                        MS milliseconds after the start
//         create DIR GLOB SKIP US         US microseconds after the SKIP+1st
//         closed DIR GLOB SKIP US           file in DIR matching GLOB was
//         renamed DIR GLOB SKIP US          created / closed after writing /
//                                           renamed into place (inotify)
//       Prints one line saying what happened ("killed ...", or "exited ..."
//       when COMMAND ended first); exit 0 unless it could not run at all.
#include <png.h>

#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fnmatch.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// ---- PNG check -------------------------------------------------------------

// What the libpng call-backs and the reader share; it lives outside the
// function that calls setjmp, so nothing there is clobbered by longjmp.
struct PngReadState {
    std::jmp_buf jump;
    std::string error;
    std::vector<png_byte> row;
};

void onPngError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<PngReadState*>(png_get_error_ptr(png));
    state->error = message;
    std::longjmp(state->jump, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Reads the header, every row of every pass and the end chunks (a file cut
// after the last row has no IEND). False with state.error on a libpng error.
bool readWhole(png_structp png, png_infop info, png_infop endInfo, std::FILE* file, PngReadState& state,
               png_uint_32& width, png_uint_32& height)
{
    if (setjmp(state.jump))
        return false;
    png_init_io(png, file);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    state.row.resize(png_get_rowbytes(png, info));
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, state.row.data(), nullptr);
    png_read_end(png, endInfo);
    return true;
}

// Empty when the file is a whole PNG of width x height; else why not.
std::string checkPng(const char* path, png_uint_32 width, png_uint_32 height)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return std::string("cannot open: ") + std::strerror(errno);
    PngReadState state;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    png_infop endInfo = info ? png_create_info_struct(png) : nullptr;
    std::string why;
    png_uint_32 w = 0, h = 0;
    if (!endInfo)
        why = "libpng could not start";
    else if (!readWhole(png, info, endInfo, file, state, w, h))
        why = "libpng: " + state.error;
    else if (w != width || h != height)
        why = "size " + std::to_string(w) + "x" + std::to_string(h) + ", the window is " + std::to_string(width) +
              "x" + std::to_string(height);
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, endInfo ? &endInfo : nullptr);
    std::fclose(file);
    return why;
}

int checkPngs(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const auto width = static_cast<png_uint_32>(std::strtoul(argv[2], nullptr, 10));
    const auto height = static_cast<png_uint_32>(std::strtoul(argv[3], nullptr, 10));
    int bad = 0;
    for (int i = 4; i < argc; ++i) {
        std::string why = checkPng(argv[i], width, height);
        if (!why.empty()) {
            std::printf("bad %s: %s\n", argv[i], why.c_str());
            ++bad;
        }
    }
    return bad == 0 ? 0 : 1;
}

// ---- Run and kill ----------------------------------------------------------

long long nowMicros()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void sleepMicros(long long micros)
{
    if (micros <= 0)
        return;
    timespec t{static_cast<time_t>(micros / 1000000), static_cast<long>(micros % 1000000) * 1000};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

struct Trigger {
    std::string kind;      // after, create, closed, renamed
    long long afterMs = 0; // after
    std::string folder;    // the file triggers
    std::string glob;
    long skip = 0;
    long long delayUs = 0;
};

// Parses the trigger at argv[i]; moves i past it. False on a bad trigger.
bool parseTrigger(int argc, char** argv, int& i, Trigger& trigger)
{
    if (i >= argc)
        return false;
    trigger.kind = argv[i++];
    if (trigger.kind == "after") {
        if (i >= argc)
            return false;
        trigger.afterMs = std::atoll(argv[i++]);
        return true;
    }
    if (trigger.kind != "create" && trigger.kind != "closed" && trigger.kind != "renamed")
        return false;
    if (i + 4 > argc)
        return false;
    trigger.folder = argv[i++];
    trigger.glob = argv[i++];
    trigger.skip = std::atol(argv[i++]);
    trigger.delayUs = std::atoll(argv[i++]);
    return true;
}

uint32_t inotifyMask(const std::string& kind)
{
    if (kind == "create")
        return IN_CREATE;
    if (kind == "closed")
        return IN_CLOSE_WRITE;
    return IN_MOVED_TO;
}

pid_t startChild(const char* log, char** command)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0)
        _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(out, 2);
    close(in);
    close(out);
    execvp(command[0], command);
    _exit(127);
}

// Reads inotify events until one matches; returns its name, or empty when
// none of those read did (or the read failed).
std::string matchingEvent(int notify, const Trigger& trigger, long& seen)
{
    alignas(inotify_event) char buffer[16384];
    const ssize_t size = read(notify, buffer, sizeof buffer);
    for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->len == 0 || fnmatch(trigger.glob.c_str(), event->name, 0) != 0)
            continue;
        if (seen++ == trigger.skip)
            return event->name;
    }
    return {};
}

std::string describeStatus(int status)
{
    if (WIFEXITED(status))
        return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("signal ") + strsignal(WTERMSIG(status));
    return "status " + std::to_string(status);
}

int runAndKill(int argc, char** argv)
{
    if (argc < 6)
        return 2;
    const char* log = argv[2];
    const long long limitMs = std::atoll(argv[3]);
    int i = 4;
    Trigger trigger;
    if (!parseTrigger(argc, argv, i, trigger) || i >= argc || std::strcmp(argv[i], "--") != 0 || i + 1 >= argc) {
        std::fprintf(stderr, "kill_probe: bad trigger or no command\n");
        return 2;
    }
    char** command = argv + i + 1;

    // Watch before the start, so that no early write is missed.
    int notify = -1;
    if (trigger.kind != "after") {
        notify = inotify_init1(IN_CLOEXEC);
        if (notify < 0 || inotify_add_watch(notify, trigger.folder.c_str(), inotifyMask(trigger.kind)) < 0) {
            std::fprintf(stderr, "kill_probe: cannot watch %s: %s\n", trigger.folder.c_str(), std::strerror(errno));
            return 2;
        }
    }
    const long long start = nowMicros();
    const pid_t pid = startChild(log, command);
    if (pid < 0) {
        std::fprintf(stderr, "kill_probe: fork: %s\n", std::strerror(errno));
        return 2;
    }
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) {
        std::fprintf(stderr, "kill_probe: pidfd_open: %s\n", std::strerror(errno));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 2;
    }

    const long long deadline = start + 1000 * (trigger.kind == "after" ? std::min(trigger.afterMs, limitMs) : limitMs);
    std::string why;
    long seen = 0;
    while (why.empty()) {
        const long long left = deadline - nowMicros();
        if (left <= 0) {
            why = trigger.kind == "after" ? "on time" : "at the limit, no matching event (saw " + std::to_string(seen) + ")";
            break;
        }
        pollfd fds[2] = {{pidfd, POLLIN, 0}, {notify, POLLIN, 0}};
        const int ready = poll(fds, notify >= 0 ? 2 : 1, static_cast<int>((left + 999) / 1000));
        if (ready < 0 && errno != EINTR)
            break;
        if (fds[0].revents) {
            int status = 0;
            waitpid(pid, &status, 0);
            std::printf("exited (%s) after %.1f ms, before the kill (saw %ld matching events)\n",
                        describeStatus(status).c_str(), (nowMicros() - start) / 1000.0, seen);
            return 0;
        }
        if (notify >= 0 && fds[1].revents) {
            std::string name = matchingEvent(notify, trigger, seen);
            if (!name.empty()) {
                sleepMicros(trigger.delayUs);
                why = std::to_string(trigger.delayUs) + " us after " + trigger.kind + " " + name;
            }
        }
    }
    const long long killedAt = nowMicros();
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const bool byKill = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    std::printf("%s at %.1f ms, %s\n", byKill ? "killed" : "ended", (killedAt - start) / 1000.0,
                byKill ? why.c_str() : describeStatus(status).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    int result = 2;
    if (mode == "png")
        result = checkPngs(argc, argv);
    else if (mode == "run")
        result = runAndKill(argc, argv);
    if (result == 2)
        std::fprintf(stderr, "usage: kill_probe png W H FILE... | kill_probe run LOG LIMIT-MS TRIGGER -- COMMAND...\n");
    return result;
}
