#include "support/MotoServer.h"

#include "Pelko/aws/ProfileClientConfig.h"

#include <curl/curl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace pelko::test {
namespace {

constexpr const char* kMissingText =
    "moto_server was not found on PATH: the integration tests need moto's server (moto[server]).";

size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

std::optional<std::string> findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return std::nullopt;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) dir = ".";
        std::string candidate = dir + "/" + program;
        struct stat st{};
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

int freeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("cannot open a socket to find a free port");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot find a free port on 127.0.0.1");
    }
    int port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

std::string tail(const std::string& path, size_t maxBytes = 4000) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string all = ss.str();
    return all.size() > maxBytes ? all.substr(all.size() - maxBytes) : all;
}

// A moto_server this process started; stopped when the process exits.
struct OwnServer {
    pid_t pid = -1;
    std::string logPath;
};
OwnServer ownServer;

void stopOwnServer() {
    if (ownServer.pid <= 0) return;
    ::kill(ownServer.pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (::waitpid(ownServer.pid, nullptr, WNOHANG) != 0) {
            ownServer.pid = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (ownServer.pid > 0) {
        ::kill(ownServer.pid, SIGKILL);
        ::waitpid(ownServer.pid, nullptr, 0);
        ownServer.pid = -1;
    }
    std::error_code ec;
    std::filesystem::remove(ownServer.logPath, ec);
}

std::string startOwnServer() {
    std::optional<std::string> program = findOnPath("moto_server");
    if (!program) throw std::runtime_error(kMissingText);

    const int port = freeLoopbackPort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);
    const std::string logPath =
        (std::filesystem::temp_directory_path() / ("pelko-moto-" + std::to_string(::getpid()) + ".log")).string();
    const std::string portText = std::to_string(port);

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot fork to start moto_server");
    if (pid == 0) {
        // The server must not outlive a test binary that crashes or is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) ::_exit(1);
        int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (log >= 0) {
            ::dup2(log, STDOUT_FILENO);
            ::dup2(log, STDERR_FILENO);
            ::close(log);
        }
        int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0) {
            ::dup2(devNull, STDIN_FILENO);
            ::close(devNull);
        }
        // AWS's own IAM policies exist only when moto loads them at start, as the shared server does.
        ::setenv("MOTO_IAM_LOAD_MANAGED_POLICIES", "true", 1);
        const char* argv[] = {program->c_str(), "-H", "127.0.0.1", "-p", portText.c_str(), nullptr};
        ::execv(program->c_str(), const_cast<char* const*>(argv));
        ::_exit(127);
    }
    ownServer.pid = pid;
    ownServer.logPath = logPath;
    std::atexit(stopOwnServer);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (motoAnswers(url)) return url;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ownServer.pid = -1;
            std::string log = tail(logPath);
            std::error_code ec;
            std::filesystem::remove(logPath, ec);
            throw std::runtime_error("moto_server exited while starting; its log:\n" + log);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    std::string log = tail(logPath);
    stopOwnServer();
    throw std::runtime_error("moto_server did not answer at " + url + " within 30 seconds; its log:\n" + log);
}

// The server of the ctest fixture, when its state file names one that answers.
std::optional<std::string> fixtureServer() {
#ifdef PELKO_MOTO_STATE_FILE
    std::ifstream in(PELKO_MOTO_STATE_FILE);
    std::string pid, url;
    if (in >> pid >> url && motoAnswers(url)) return url;
#endif
    return std::nullopt;
}

}  // namespace

bool motoAnswers(const std::string& baseUrl) {
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    const std::string url = baseUrl + "/moto-api/";
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 1000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 3000L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    long status = 0;
    const bool ok = curl_easy_perform(curl) == CURLE_OK &&
                    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
    curl_easy_cleanup(curl);
    return ok;
}

std::string motoUrl() {
    static std::mutex mutex;
    static std::optional<std::string> url;
    static std::optional<std::string> failure;
    std::lock_guard lock(mutex);
    if (url) return *url;
    // A failure is remembered so that every later test fails at once with the same text instead of
    // waiting for another server that will not come.
    if (failure) throw std::runtime_error(*failure);
    try {
        if (auto fixture = fixtureServer()) url = *fixture;
        else url = startOwnServer();
    } catch (const std::exception& e) {
        failure = e.what();
        throw;
    }
    return *url;
}

std::string uniqueName(std::string_view prefix) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = [] {
        std::random_device rd;
        return static_cast<unsigned>(rd()) & 0xffffffu;
    }();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "-%d-%u-%06x", static_cast<int>(::getpid()), ++counter, salt);
    std::string name(prefix.substr(0, 63 - std::strlen(suffix)));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + suffix;
}

void MotoTest::SetUp() {
    try {
        url_ = motoUrl();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    home_ = std::make_unique<TempHome>();
    config_ = "[profile " + std::string(kProfile) + "]\nregion = us-east-1\nendpoint_url = " + url_ + "\n";
    home_->writeAwsFile("config", config_);
    home_->writeAwsFile("credentials", "[" + std::string(kProfile) + "]\naws_access_key_id = " + kAccessKeyId +
                                           "\naws_secret_access_key = " + kSecretAccessKey + "\n");
}

void MotoTest::addConfig(const std::string& text) {
    config_ += "\n" + text;
    home_->writeAwsFile("config", config_);
}

pelko::aws::AwsClient MotoTest::client(const pelko::aws::ServiceInfo& service, const std::string& region,
                                       const std::string& profile) const {
    return pelko::aws::AwsClient(service, pelko::aws::clientConfigForProfile(profile, region, service));
}

}  // namespace pelko::test
