#pragma once

#include <string>

namespace pelko {

// One parameter of a parameter group (Parameter).
struct DBParameter {
    std::string parameterName;
    std::string parameterValue;
    std::string description;
    std::string applyType;
    std::string dataType;
    bool isModifiable = false;
    std::string source;

    const std::string& id() const { return parameterName; }
    bool operator==(const DBParameter&) const = default;
};

}  // namespace pelko
