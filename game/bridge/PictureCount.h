// The count of saved pictures: the settings value "PICTURE".
#pragma once

#include <climits>
#include <string>

// "PICTURE" counts the pictures the host reported as saved; the next save
// writes "<PICTURE>.png" in the writable directory. A count the game cannot
// trust (the settings file was damaged and moved aside, or the value lies
// outside 0..kMaxCount) is recovered from the numbered pictures on disk, so
// a save never overwrites a picture of an earlier play. Engine thread only.
class PictureCount {
public:
    // The largest count: the start scene tags thumbnail k with 8000 + k, and
    // counting a save adds one, neither of which may overflow.
    static constexpr int kMaxCount = INT_MAX - 8000;

    // The count (0 when absent), recovered, stored and flushed first when
    // it cannot be trusted.
    static int current();
    // Counts one saved picture and flushes; a count at kMaxCount stays (one log line).
    static void countSaved();
    // True for a saved picture's file name, "<k>.png" (k decimal, no leading zeros).
    static bool isPictureName(const std::string& name);
    // One past the highest "<k>.png" (decimal, k below kMaxCount) in `folder`; 0 for none.
    static int recoverFromPictures(const std::string& folder);
    // The same for the writable folder, from the listing made when it was
    // taken into use (engine::FileUtils::highestNumberedFile).
    static int recoverFromListing();
};
