#pragma once
// A request to show a screen and select one resource on it. A screen that links to a resource on
// another screen stores one in AppViewModel::pendingNavigation; the target screen clears it once
// it has selected the row.

#include "Pelko/models/NavigationItem.h"

#include <string>

namespace pelko {

struct NavigationRequest {
    NavigationItem navItem;
    // The identifier in the form in which the target screen identifies its rows (for EC2
    // instances the instance id). Compared exactly; letter case counts.
    std::string resourceIdentifier;

    bool operator==(const NavigationRequest& other) const {
        return navItem == other.navItem && resourceIdentifier == other.resourceIdentifier;
    }
};

}  // namespace pelko
