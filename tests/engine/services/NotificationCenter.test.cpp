// Notifications by name, and the log's observers.
#include "engine/services/Log.h"
#include "engine/scene/Node.h"
#include "engine/services/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

// Checks that a post calls the observers of its name with the payload, that observers may be added
// and removed while a post is running, and that the log hands its formatted line to observers
// until they are removed.
TEST(NotificationCenter, PostReachesTheObserversOfThatNameOnly)
{
    NotificationCenter center;
    std::vector<std::string> calls;
    Ref<Node> payload(Node::create());
    center.addObserver("saved", [&](Object* o) { calls.push_back(o == payload.get() ? "saved+payload" : "saved"); });
    center.addObserver("other", [&](Object*) { calls.push_back("other"); });
    center.postNotification("saved", payload.get());
    center.postNotification("saved");
    center.postNotification("nobody");
    EXPECT_EQ((std::vector<std::string>{"saved+payload", "saved"}), calls);
    payload = Ref<Node>();
    AutoreleasePool::drain();
}

TEST(NotificationCenter, ObserversChangedDuringAPostAreSafe)
{
    NotificationCenter center;
    std::vector<std::string> calls;
    int second = 0;
    // Both ids are captured by reference, because neither is known yet when this lambda is made.
    // They are set by the time the post runs it.
    int first = center.addObserver("n", [&](Object*) {
        calls.push_back("first");
        center.removeObserver(first); // itself
        center.removeObserver(second); // one not yet called
        center.addObserver("n", [&](Object*) { calls.push_back("added"); });
    });
    second = center.addObserver("n", [&](Object*) { calls.push_back("second"); });
    center.postNotification("n");
    // The removed "second" is skipped in the running post, and the newly added observer has to
    // wait for the next one.
    EXPECT_EQ(std::vector<std::string>{"first"}, calls);
    center.postNotification("n");
    EXPECT_EQ((std::vector<std::string>{"first", "added"}), calls);
}

TEST(Log, FormatsOneLineForEveryObserver)
{
    std::vector<std::string> lines;
    const int id = addLogObserver([&](const std::string& line) { lines.push_back(line); });
    setLogToStderr(false);
    log(">>>>>>%s %d", "pictureDidSave", 3);
    removeLogObserver(id);
    log("not seen");
    setLogToStderr(true);
    EXPECT_EQ(std::vector<std::string>{">>>>>>pictureDidSave 3"}, lines);
}
