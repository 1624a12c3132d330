#pragma once
// Small file helpers shared by everything that touches the AWS shared files and the SSO cache.

#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace pelko::aws {

// What a file looked like at one moment: a change of its content, inode or times, or its creation
// or removal, gives a different stamp.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modifiedNs = 0;
    long long changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp fileStampOf(const std::string& path);

// $HOME, else the passwd entry's home directory.
std::string homeDirectory();

// The whole file; std::nullopt when it does not exist. Throws std::system_error when it exists but
// cannot be read (so callers never mistake an unreadable file for an empty one).
std::optional<std::string> readFileIfExists(const std::string& path);

// Creates the directory and its missing parents; directories created here get `mode`, existing ones
// are left as they are. Throws std::system_error.
void createDirectories(const std::string& path, mode_t mode = 0700);

// A new file beside `path` (in its folder, so renaming it over `path` is atomic) under a short name of
// its own, created exclusively with `mode`: a target name up to the file-name limit still leaves room
// for it. The caller owns the descriptor and removes the file when it is not renamed into place.
// Throws std::system_error naming `path`.
struct TemporaryFile {
    int fd = -1;
    std::string path;
};
TemporaryFile createTemporaryFileBeside(const std::string& path, mode_t mode);

// Writes the bytes to a temporary file in the same directory (createTemporaryFileBeside), created with
// exactly `mode` from the start whatever the umask (for secret files: 0600), flushes it and renames it
// over `path` in one step. An earlier file stays as it was on failure. Throws std::system_error.
void atomicWriteFile(const std::string& path, std::string_view bytes, mode_t mode);

// The same for a file the user asked for (an export): a new file gets 0666 less the umask, as any
// program's would; a file it replaces keeps its mode (a file the user made owner-only stays so),
// applied before the first byte is written.
void atomicWriteUserFile(const std::string& path, std::string_view bytes);

}  // namespace pelko::aws
