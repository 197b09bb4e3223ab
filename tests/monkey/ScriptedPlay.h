// A scripted play through real taps, for the whole-game tests.
#pragma once

#include "EngineHarness.h"

#include <string>
#include <vector>

namespace engine { class MenuItem; class Node; }

namespace scriptedplay {

// Every visible, enabled menu item under `root` (drawing order).
std::vector<engine::MenuItem*> tappableItems(engine::Node* root);
// Taps the first visible node with `tag` under the running scene; false when there is none.
bool tapTag(testsupport::EngineHarness& harness, int tag);
// Taps the first visible image item showing `picture`; false when there is none.
bool tapPicture(testsupport::EngineHarness& harness, const std::string& picture);

// From a new start scene: the cat, its first body type, Done, Done, Save.
// Returns the path of the picture the save wrote (checked by the caller);
// records a test failure and returns "" when a button cannot be found.
std::string playCatToSavedPicture(testsupport::EngineHarness& harness);

std::string join(const std::vector<const char*>& words);

} // namespace scriptedplay
