/*
 * Passes each distinct notice text on once per process, to the installed sink or else to standard
 * error, with one mutex over both the set of texts already told and the sink.
 */
#include "Pelko/aws/Notices.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace pelko::aws {

namespace {

std::mutex& noticeMutex() {
    static std::mutex mutex;
    return mutex;
}

NoticeSink& sink() {
    static NoticeSink installed;
    return installed;
}

std::set<std::string>& told() {
    static std::set<std::string> texts;
    return texts;
}

void deliver(const std::string& text) {
    if (sink()) {
        sink()(text);
        return;
    }
    std::fprintf(stderr, "pelko: %s\n", text.c_str());
}

}  // namespace

void logNoticeOnce(const std::string& text) {
    // The sink runs with this lock held, so it must not call logNoticeOnce or setNoticeSink
    // itself.
    std::lock_guard lock(noticeMutex());
    if (!told().insert(text).second) return;
    deliver(text);
}

NoticeSink setNoticeSink(NoticeSink replacement) {
    std::lock_guard lock(noticeMutex());
    NoticeSink previous = std::move(sink());
    sink() = std::move(replacement);
    return previous;
}

}  // namespace pelko::aws
