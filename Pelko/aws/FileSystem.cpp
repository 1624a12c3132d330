/*
 * Reads, stamps and replaces files through POSIX calls, and looks up the home directory and
 * environment values. Both atomic writers share one path: a temporary file in the target's folder
 * is filled, flushed and closed, and only then renamed over the target, so a reader sees the old
 * content or the new. Failed reads and writes surface as std::system_error built from errno, which
 * is why cleanup saves and restores errno around its own calls.
 */
#include "Pelko/aws/FileSystem.h"
#include "Pelko/aws/Environment.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace pelko::aws {

namespace {
[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}
}  // namespace

FileStamp fileStampOf(const std::string& path) {
    struct stat st {};
    FileStamp s;
    // A stat that fails for whatever reason gives the default stamp, so an unreachable file
    // compares equal to an absent one.
    if (::stat(path.c_str(), &st) != 0) return s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec;
    s.changedNs = static_cast<long long>(st.st_ctim.tv_sec) * 1'000'000'000LL + st.st_ctim.tv_nsec;
    return s;
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::string expandHome(const std::string& path, const std::string& homeDir) {
    // substr(1) keeps the slash: "~/x" with "/home/u" gives "/home/u/x", and "~" alone gives
    // "/home/u". "~bob/x" matches neither test and comes back as written.
    if (path == "~" || path.rfind("~/", 0) == 0) return (homeDir.empty() ? homeDirectory() : homeDir) + path.substr(1);
    return path;
}

std::optional<std::string> readFileIfExists(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means a parent in the path is not a directory, so the file cannot exist either;
        // a permission error throws instead.
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
        throwErrno("Cannot read " + path);
    }
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            errno = saved;
            throwErrno("Cannot read " + path);
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

void createDirectories(const std::string& path, mode_t mode) {
    if (path.empty()) return;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return;
        errno = ENOTDIR;
        throwErrno("Cannot create directory " + path);
    }
    auto slash = path.find_last_of('/');
    // Parents come first, as mkdir makes one level at a time. The recursion stops at the nearest
    // directory that exists, before the root, or at a relative path's first part.
    if (slash != std::string::npos && slash > 0) createDirectories(path.substr(0, slash), mode);
    if (::mkdir(path.c_str(), mode) != 0) {
        // The directory appeared after the stat, made by another process or, for a path ending in
        // "/", by the recursion just above; its mode is left alone.
        if (errno == EEXIST) return;
        throwErrno("Cannot create directory " + path);
    }
    // mkdir honours the umask; the caller asked for exactly this mode.
    ::chmod(path.c_str(), mode);
}

TemporaryFile createTemporaryFileBeside(const std::string& path, mode_t mode) {
    const auto slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, "/.pelko-%012llx.tmp", static_cast<unsigned long long>(rng() & 0xffffffffffffULL));
        std::string candidate = dir + name;
        // O_EXCL makes the open fail when the name is taken, even by a symbolic link, so an
        // existing file is never written to. A clash draws a new name, up to 16 tries; other
        // errors end the loop at once.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return TemporaryFile{fd, std::move(candidate)};
        if (errno != EEXIST) break;
    }
    throwErrno("Cannot write " + path);
}

namespace {

// Writes `bytes` through `temporary` and renames it over `path`; the temporary goes on failure.
void writeAndRename(const TemporaryFile& temporary, const std::string& path, std::string_view bytes,
                    std::optional<mode_t> mode) {
    const int fd = temporary.fd;
    const std::string& tmp = temporary.path;
    auto fail = [&]() {
        int saved = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        errno = saved;
        throwErrno("Cannot write " + path);
    };
    // Before any byte: the umask may have narrowed the mode asked for, or the file replaced had one
    // of its own.
    if (mode && ::fchmod(fd, *mode) != 0) fail();
    size_t off = 0;
    // write() may take fewer bytes than asked, so each round goes on from `off`.
    while (off < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail();
        }
        off += static_cast<size_t>(n);
    }
    // Must precede the rename: otherwise a crash could leave the new file in place with its data
    // not yet on disk.
    if (::fsync(fd) != 0) fail();
    // Does not use fail(), which would close the descriptor again when its number may already
    // belong to a file another thread opened.
    if (::close(fd) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        throwErrno("Cannot write " + path);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(tmp.c_str());
        errno = saved;
        throwErrno("Cannot write " + path);
    }
}

}  // namespace

void atomicWriteFile(const std::string& path, std::string_view bytes, mode_t mode) {
    // Secret files must be exactly owner-only, others exactly as asked.
    writeAndRename(createTemporaryFileBeside(path, mode), path, bytes, mode);
}

void atomicWriteUserFile(const std::string& path, std::string_view bytes) {
    // open() takes the umask off 0666, as for any new file of the user's.
    const TemporaryFile temporary = createTemporaryFileBeside(path, 0666);
    std::optional<mode_t> kept;
    struct stat existing {};
    // The mask drops the file type bits: st_mode 0100600 is kept as 0600. For a new path `kept`
    // stays empty and no fchmod follows, so a umask of 022 leaves 0644.
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) kept = existing.st_mode & 07777;
    writeAndRename(temporary, path, bytes, kept);
}

}  // namespace pelko::aws
