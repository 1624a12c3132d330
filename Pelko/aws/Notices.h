#pragma once
// Notices for the user's log: what the program found unsafe or wrong in the user's own files and
// worked around (a cache entry it would not trust), so the user may mend it. They go to standard
// error, which the desktop session's journal keeps; tests take them with a sink of their own.
// Never a secret in the text.

#include <functional>
#include <string>

namespace pelko::aws {

// Tells the notice the first time the process is given this text; a repeat is dropped.
void logNoticeOnce(const std::string& text);

using NoticeSink = std::function<void(const std::string&)>;
// Installs a sink (null = standard error) and returns the one it replaced. For tests.
NoticeSink setNoticeSink(NoticeSink sink);

}  // namespace pelko::aws
