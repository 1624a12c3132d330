#pragma once
// A temporary home folder for a test: HOME points at it while the object lives, and it is removed
// afterwards. Tests that touch ~/.aws use it so they never see or change the real files.

#include <string>
#include <string_view>

namespace pelko::test {

class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    const std::string& path() const { return path_; }
    std::string awsDir() const { return path_ + "/.aws"; }
    // Writes ~/.aws/<name> (creating ~/.aws) with the given bytes.
    void writeAwsFile(const std::string& name, std::string_view bytes) const;
    std::string readAwsFile(const std::string& name) const;

private:
    std::string path_;
    std::string previousHome_;
    bool hadHome_ = false;
};

// Reads a whole file; fails the test when it cannot.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, std::string_view bytes);

}  // namespace pelko::test
