#pragma once
// The process environment as the AWS CLI reads it.

#include <optional>
#include <string>

namespace pelko::aws {

// The variable's value; none when it is unset or empty (as the AWS CLI treats an empty one).
std::optional<std::string> environmentValue(const char* name);

// `path` with a leading "~" or "~/" replaced by `homeDir` (empty = homeDirectory()), as the AWS CLI
// expands the paths it reads from the environment; any other path is returned as written.
std::string expandHome(const std::string& path, const std::string& homeDir = {});

}  // namespace pelko::aws
