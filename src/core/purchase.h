// What a purchase or a priced action came to; a panel turns it into what it shows.
#pragma once

#include <string_view>

namespace quill {

enum class Purchase {
    Done,
    NoMoney,     // the funds panel opens
    NoRockets,   // the funds panel opens
    NoPoints,    // not enough research points
    TooTired,    // the energizer panel opens instead
    Owned,       // bought already
    Locked,      // above the player's level, or not unlocked yet
    Busy,        // a job runs in the work slot
    NoRoom,      // every team place is taken
    NotOffered,  // nothing of that number is on sale now
};

// The result as scripts print it: "Done", "NoMoney", ...
std::string_view PurchaseName(Purchase p);

}  // namespace quill
