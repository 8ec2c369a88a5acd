#pragma once

// A folder of one test's own under the system's temporary folder: empty when the test
// starts, removed with everything in it when the test ends. Its name carries the process
// and the test, so that tests run side by side (ctest -j) never share one. A test may
// take the permissions away from folders inside it; they get them back before removal.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix)
        : path_(std::filesystem::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" + testName())) {
        remove();
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { remove(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::string string() const { return path_.string(); }
    friend std::filesystem::path operator/(const TempFolder& folder,
                                           const std::filesystem::path& name) {
        return folder.path_ / name;
    }

  private:
    // The running test's suite and name, with the '/' of parameterised tests replaced.
    static std::string testName() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        if (test == nullptr) return "outside-a-test";
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        for (char& c : name) {
            if (c == '/') c = '-';
        }
        return name;
    }

    void remove() const {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
        // The iterator lists a folder's entries only after the step onto it has made it
        // readable again.
        for (fs::recursive_directory_iterator entry(path_, error), end; !error && entry != end;
             entry.increment(error)) {
            if (entry->is_directory(error) && !entry->is_symlink(error))
                fs::permissions(entry->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
        fs::remove_all(path_, error);
    }

    std::filesystem::path path_;
};
