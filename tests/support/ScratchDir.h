#pragma once
// A fresh folder for one test. ctest runs tests side by side, and two builds (or two
// developers) may run the suite on one machine at once, so the name carries the test's
// own name and the process id: no two running tests ever share or remove each other's.
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

inline std::string ScratchDir(const std::string& tag) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = tag;
  if (info) name += std::string("-") + info->test_suite_name() + "." + info->name();
  for (char& c : name)  // parameterised names, and safe to pass to a shell
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '_';
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

}  // namespace testsupport
