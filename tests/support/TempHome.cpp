/*
 * Moves HOME to a fresh temporary folder and back again, and gives tests whole-file helpers that
 * report trouble as a test failure instead of throwing.
 */
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pelko::test {

TempHome::TempHome() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "pelko-home-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string. HOME is still
    // untouched if this throws.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
    if (const char* h = std::getenv("HOME")) {
        // Tells an unset HOME from an empty one, so the destructor can restore either.
        hadHome_ = true;
        previousHome_ = h;
    }
    setenv("HOME", path_.c_str(), 1);
}

TempHome::~TempHome() {
    if (hadHome_) setenv("HOME", previousHome_.c_str(), 1);
    else unsetenv("HOME");
    // With an error code remove_all reports a failed deletion there instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempHome::writeAwsFile(const std::string& name, std::string_view bytes) const {
    std::filesystem::create_directories(awsDir());
    writeFile(awsDir() + "/" + name, bytes);
}

std::string TempHome::readAwsFile(const std::string& name) const { return readFile(awsDir() + "/" + name); }

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also makes the write fail, so this check covers both.
    if (!out) ADD_FAILURE() << "cannot write " << path;
}

}  // namespace pelko::test
