// A test with a fresh folder of its own in the system's temporary folder,
// removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class FolderTest : public testing::Test {
 protected:
  // `name` marks the folder as this test's in a listing; with
  // `othersMayPass`, other users may pass through it (0711) to what the test
  // lets them reach, as they would in a home folder.
  explicit FolderTest(std::string name, bool othersMayPass = true)
      : name_(std::move(name)), othersMayPass_(othersMayPass) {}

  void SetUp() override {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / ("sarvendo-" + name_ + "-XXXXXX")).string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    if (othersMayPass_)
      fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::filesystem::path root_;

 private:
  std::string name_;
  bool othersMayPass_;
};

}  // namespace testsupport
