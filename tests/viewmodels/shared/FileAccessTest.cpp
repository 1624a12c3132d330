// The files written and read for the user: atomic replacement, the mode from creation, unreadable
// and undecodable input.

#include "Pelko/viewmodels/shared/FileAccess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace pelko {
namespace {

mode_t permissionsOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0) << path.toStdString();
    return st.st_mode & 0777;
}

TEST(FileAccess, AtomicWriteReplacesTheFileOrLeavesItWhole) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("ec2-instances.csv");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old contents that are longer than the new ones");
    }
    EXPECT_EQ(writeFileAtomically(path, "new"), std::nullopt);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ec2-instances.csv"})
        << "no temporary file left";
    EXPECT_EQ(permissionsOf(path), mode_t(0644));

    const auto error = writeFileAtomically(dir.filePath("missing-folder/x.csv"), "x");
    ASSERT_TRUE(error.has_value()) << "a write into a missing folder must fail";
    EXPECT_FALSE(error->isEmpty());
}

// An export is a file of the user's: a new one gets 0666 less the umask, a replaced one keeps its
// mode (an owner-only file is never widened), whatever the umask.
TEST(FileAccess, AnExportTakesTheUmaskOrKeepsTheModeOfTheFileItReplaces) {
    struct Case {
        mode_t umask;
        std::optional<mode_t> existing;  // none: a new file
        mode_t expected;
    };
    const Case cases[] = {
        {022, std::nullopt, 0644}, {077, std::nullopt, 0600}, {002, std::nullopt, 0664},
        {022, 0600, 0600},         {077, 0600, 0600},         {022, 0640, 0640},
        {077, 0644, 0644},         {022, 0400, 0400},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath("export.json");
        if (c.existing) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
            old.close();
            ASSERT_EQ(::chmod(path.toLocal8Bit().constData(), *c.existing), 0);
        }
        const mode_t previous = ::umask(c.umask);
        const auto error = writeFileAtomically(path, "[]");
        ::umask(previous);
        const std::string what = "umask " + std::to_string(c.umask) + ", existing " +
                                 (c.existing ? std::to_string(*c.existing) : std::string("none"));
        EXPECT_EQ(error, std::nullopt) << what;
        EXPECT_EQ(permissionsOf(path), c.expected) << what << " (octal modes in decimal)";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("[]")) << what;
    }
}

TEST(FileAccess, ASecretIsOwnerOnlyWhateverTheUmaskAndTheFileItReplaces) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("key.pem");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    }
    const mode_t previous = ::umask(0);
    const auto error = writeFileAtomically(path, "-----BEGIN OPENSSH PRIVATE KEY-----\n", 0600);
    ::umask(previous);
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(permissionsOf(path), mode_t(0600));
}

TEST(FileAccess, ReadsUtf8TextAndNothingElse) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<QString> read;
    };
    const Case cases[] = {
        {"key.pub", "ssh-ed25519 AAAA k\u00e4yttaj\u00e4\n", QString::fromUtf8("ssh-ed25519 AAAA k\u00e4yttaj\u00e4\n")},
        {"empty.pub", "", QString()},
        {"latin1.pub", "ssh-rsa AAAA k\xe4ytt\xe4j\xe4\n", std::nullopt},  // ISO-8859-1, not UTF-8
        {"truncated.pub", "ssh-rsa \xe2\x82", std::nullopt},             // a cut-off sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile file(dir.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_EQ(readUtf8File(file.fileName()), c.read);
    }
    EXPECT_EQ(readUtf8File(dir.filePath("missing.pub")), std::nullopt);
    EXPECT_EQ(readUtf8File(dir.path()), std::nullopt) << "a folder is no file";
}

}  // namespace
}  // namespace pelko
