/*
 * Runs the file helpers against a real temporary home folder and checks what is on disk
 * afterwards, with stat for the permissions and a read for the text. Writes are checked for
 * content, exact mode, replacement and leftovers, folder creation for the modes of new and
 * existing folders, and reading for the difference between a missing file and an unreadable one.
 * Each test makes its own TempHome, so none depends on another's files.
 */
#include "Pelko/aws/FileSystem.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <system_error>

using namespace pelko::aws;
using pelko::test::TempHome;

namespace {
// Keeps the nine permission bits only, so the result compares with a literal such as 0600. A
// failed stat fails the test and, as st starts zeroed, gives 0.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 0777;
}
}  // namespace

TEST(FileSystem, AtomicWriteCreatesFileWithExactModeDespiteUmask) {
    TempHome home;
    // With a mask of 0 the kernel strips no bits, so a file created with a wider mode than asked
    // for would show it. The mask belongs to the whole process, so the old one is put back before
    // the checks.
    mode_t old = ::umask(0);
    atomicWriteFile(home.path() + "/secret", "abc", 0600);
    atomicWriteFile(home.path() + "/plain", "xyz", 0644);
    ::umask(old);
    EXPECT_EQ(modeOf(home.path() + "/secret"), 0600u);
    EXPECT_EQ(modeOf(home.path() + "/plain"), 0644u);
    EXPECT_EQ(pelko::test::readFile(home.path() + "/secret"), "abc");
}

TEST(FileSystem, AtomicWriteReplacesAndFailureLeavesOldFile) {
    TempHome home;
    std::string path = home.path() + "/f";
    atomicWriteFile(path, "one", 0600);
    atomicWriteFile(path, "two", 0600);
    EXPECT_EQ(pelko::test::readFile(path), "two");
    EXPECT_THROW(atomicWriteFile(home.path() + "/missing-dir/f", "x", 0600), std::system_error);
    EXPECT_EQ(pelko::test::readFile(path), "two");
}

// The temporary file has a short name of its own, so a name at the 255-byte limit can be written,
// and nothing is left beside it.
TEST(FileSystem, AtomicWriteReachesNamesAtTheFileNameLimit) {
    TempHome home;
    // The suffix takes four bytes, so the names are 237 and 251 letters plus ".pem".
    for (std::size_t length : {241u, 255u}) {
        const std::string name = std::string(length - 4, 'k') + ".pem";
        atomicWriteFile(home.path() + "/" + name, "key", 0600);
        EXPECT_EQ(pelko::test::readFile(home.path() + "/" + name), "key") << length;
        EXPECT_EQ(modeOf(home.path() + "/" + name), 0600u);
    }
    std::size_t files = 0;
    // The comparison adds 1 for an entry other than .aws. The two names written give 2; a leftover
    // temporary file would give 3.
    for (const auto& entry : std::filesystem::directory_iterator(home.path())) files += entry.path().filename() != ".aws";
    EXPECT_EQ(files, 2u);
}

TEST(FileSystem, CreateDirectoriesGivesNewOnesTheModeAndLeavesExistingOnes) {
    TempHome home;
    ::chmod(home.path().c_str(), 0755);
    // The home folder was just set to 0755, unlike the 0700 asked for here, so a call that also
    // changed existing folders would show in the last check.
    createDirectories(home.path() + "/.aws/sso/cache", 0700);
    EXPECT_EQ(modeOf(home.path() + "/.aws"), 0700u);
    EXPECT_EQ(modeOf(home.path() + "/.aws/sso/cache"), 0700u);
    EXPECT_EQ(modeOf(home.path()), 0755u);
}

TEST(FileSystem, ReadDistinguishesMissingFromUnreadable) {
    TempHome home;
    EXPECT_FALSE(readFileIfExists(home.path() + "/nope").has_value());
    std::string path = home.path() + "/locked";
    pelko::test::writeFile(path, "x");
    ::chmod(path.c_str(), 0);
    if (::geteuid() != 0) {  // root reads anything
        EXPECT_THROW(readFileIfExists(path), std::system_error);
    }
    // A directory in place of the file cannot be read either.
    EXPECT_THROW(readFileIfExists(home.path()), std::system_error);
}
