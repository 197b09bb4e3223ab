// Atomic writes in a full folder: a save (a picture-sized atomic write)
// into a folder of N other files, against the same write preceded by a scan
// of the whole folder for leftover temporaries, as every write once did.
//
//   AtomicWrite/N          the write as the engine does it now
//   AtomicWriteScanning/N  the baseline: one folder scan, then the write
//   AtomicWriteUnsynced/N  the write as the tests make it (DRESSUP_SYNC_WRITES=0):
//                          atomic, not waited for on the disk
//
// A ratio line per folder size is printed after the table.
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;

constexpr std::size_t kPictureBytes = 900 * 1024; // about a 1920x1080 saved picture

// A folder of `count` small files, made once per size and kept for the run.
const std::string& folderWith(int count)
{
    static std::map<int, std::string> folders;
    auto it = folders.find(count);
    if (it != folders.end()) return it->second;
    std::string pattern = (fs::temp_directory_path() / "file-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    for (int i = 0; i < count; ++i) std::ofstream(pattern + "/picture-" + std::to_string(i) + ".png") << 'x';
    return folders.emplace(count, pattern + "/").first->second;
}

void removeFolders()
{
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
        if (entry.path().filename().string().rfind("file-bench-", 0) == 0) fs::remove_all(entry.path());
}

// Seconds per write, by variant and folder size.
std::map<std::string, double> g_seconds;

std::string key(bool scanning, std::int64_t count, bool synced = true)
{
    return std::string(scanning ? "scan/" : synced ? "now/" : "unsynced/") + std::to_string(count);
}

void run(benchmark::State& state, bool scanning, bool synced = true)
{
    const std::string& folder = folderWith(int(state.range(0)));
    FileUtils* files = FileUtils::shared();
    files->setSyncsWrites(synced);
    files->setWritablePath(folder); // taking the folder into use clears it, once
    const std::vector<std::uint8_t> bytes(kPictureBytes, 0x5a);
    const std::string path = folder + "0.png";
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (scanning) benchmark::DoNotOptimize(files->removeLeftoverTemporaries(folder));
        if (!files->writeFileAtomically(path, bytes.data(), bytes.size())) state.SkipWithError("write failed");
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // The last (longest) run of each benchmark is the one reported.
    g_seconds[key(scanning, state.range(0), synced)] = took.count() / double(state.iterations());
    files->setSyncsWrites(true);
}

void printRatios()
{
    const double empty = g_seconds[key(false, 0)];
    const double full = g_seconds[key(false, 200000)];
    const double scanned = g_seconds[key(true, 200000)];
    const double unsynced = g_seconds[key(false, 0, false)];
    if (empty > 0 && unsynced > 0)
        std::printf("\nAtomicWriteUnsynced (as the tests write) in the empty folder: %.2f ms, %.1f times faster\n",
                    unsynced * 1e3, empty / unsynced);
    if (empty <= 0 || full <= 0 || scanned <= 0) return;
    std::printf("\nAtomicWrite in a folder of 200000 files: %.2f ms, %.2f times the empty folder's %.2f ms\n",
                full * 1e3, full / empty, empty * 1e3);
    std::printf("AtomicWriteScanning (a scan every write) in the same folder: %.2f ms, %.1f times slower\n",
                scanned * 1e3, scanned / full);
}

void AtomicWrite(benchmark::State& state) { run(state, false); }
void AtomicWriteScanning(benchmark::State& state) { run(state, true); }
void AtomicWriteUnsynced(benchmark::State& state) { run(state, false, false); }

BENCHMARK(AtomicWrite)->Arg(0)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AtomicWriteScanning)->Arg(0)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AtomicWriteUnsynced)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    engine::setLogToStderr(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printRatios();
    removeFolders();
    return 0;
}
