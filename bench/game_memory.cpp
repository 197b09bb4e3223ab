// In-process memory check: plays all four animals by taps, reads the
// resident size after the first round and after the last, and at each scene
// compares the texture cache with the textures the running scene's nodes
// hold.
//
//   game_memory [ROUNDS]    (default 100; one round = one play per animal)
#include "GamePlay.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace gameplay;

long residentKB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Cached textures no node of the running scene holds; prints them.
std::size_t checkCache(const std::string& where)
{
    engine::TextureCache* cache = engine::TextureCache::shared();
    const std::vector<std::string> cached = cache->fileNames();
    const std::vector<std::string> shown = texturesShown(engine::Director::instance()->getRunningScene());
    std::vector<std::string> extra;
    std::set_difference(cached.begin(), cached.end(), shown.begin(), shown.end(), std::back_inserter(extra));
    std::printf("CACHE %-28s cached %3zu, held by the scene %3zu, extra %3zu", where.c_str(), cache->count(),
                shown.size(), extra.size());
    for (std::size_t i = 0; i < extra.size() && i < 6; ++i) std::printf("%s%s", i ? ", " : ": ", extra[i].c_str());
    if (extra.size() > 6) std::printf(", ...");
    // What a purge now would free: the extras nothing else holds either.
    cache->removeUnusedTextures();
    const std::vector<std::string> kept = cache->fileNames();
    std::vector<std::string> held;
    std::set_difference(kept.begin(), kept.end(), shown.begin(), shown.end(), std::back_inserter(held));
    std::printf("; after removeUnusedTextures %zu", held.size());
    for (std::size_t i = 0; i < held.size() && i < 3; ++i) std::printf("%s%s", i ? ", " : " (held elsewhere: ", held[i].c_str());
    std::printf("%s\n", held.empty() ? "" : held.size() > 3 ? ", ...)" : ")");
    return extra.size();
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    setEnvironment();
    std::size_t extraTotal = 0;
    {
        // Each scene the frame benchmarks show, reached from a new play.
        testsupport::EngineHarness harness(960, 640, true);
        for (const Point& p : framePoints()) {
            if (p.stop == Stop::SlideIn || p.stop == Stop::FadeOut || p.stop == Stop::FadeIn) continue;
            if (!playTo(harness, p)) return 1;
            harness.advance(0.6f); // any transition over
            extraTotal += checkCache(pointName(p));
        }
    }
    testsupport::EngineHarness harness(960, 640, true);
    const long before = residentKB();
    long afterFirst = 0;
    for (int round = 0; round < rounds; ++round) {
        for (Animal a : {Animal::Cat, Animal::Dog, Animal::Bear, Animal::Rabbit})
            if (!playOnce(harness, a)) {
                std::fprintf(stderr, "round %d, %s: the play stopped\n", round + 1, animalName(a));
                return 1;
            }
        // The harness records every sound and log line: not the game's memory.
        harness.audioCalls.clear();
        harness.audioCalls.shrink_to_fit();
        harness.logLines.clear();
        harness.logLines.shrink_to_fit();
        if (round == 0) {
            afterFirst = residentKB();
            extraTotal += checkCache("StartScene after a round");
        }
    }
    const long afterLast = residentKB();
    extraTotal += checkCache("StartScene after the last");
    const double growth = 100.0 * double(afterLast - afterFirst) / double(afterFirst);
    std::printf("MEMORY in-process RSS before %ld KB, after 1 round %ld KB, after %d rounds %ld KB: growth %.1f%% "
                "(goal at most 5%%: %s)\n",
                before, afterFirst, rounds, afterLast, growth, growth <= 5 ? "met" : "MISSED");
    std::printf("MEMORY texture cache: %zu cached textures not held by the running scene over all checks (goal 0: %s)\n",
                extraTotal, extraTotal == 0 ? "met" : "MISSED");
    return 0;
}
