#pragma once
// Sets or removes environment variables for one test and puts back what was there before, so no
// other test sees them. Every variable the application reads from the environment at start is
// removed by default, so a developer's own AWS_PROFILE, AWS_CONFIG_FILE or AWS_CA_BUNDLE cannot
// change a test.

#include <cstdlib>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

namespace pelko::test {

class ScopedEnvironment {
public:
    ScopedEnvironment() {
        for (const char* name : {"AWS_PROFILE", "AWS_DEFAULT_PROFILE", "AWS_REGION", "AWS_DEFAULT_REGION",
                                 "AWS_CONFIG_FILE", "AWS_SHARED_CREDENTIALS_FILE", "AWS_ACCESS_KEY_ID",
                                 "AWS_SECRET_ACCESS_KEY", "AWS_SESSION_TOKEN", "AWS_CA_BUNDLE", "AWS_RETRY_MODE",
                                 "AWS_MAX_ATTEMPTS"})
            unset(name);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const std::string& name, const std::string& value) {
        save(name);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void unset(const std::string& name) {
        save(name);
        unsetenv(name.c_str());
    }

private:
    void save(const std::string& name) {
        if (saved_.count(name)) return;
        const char* value = std::getenv(name.c_str());
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace pelko::test
