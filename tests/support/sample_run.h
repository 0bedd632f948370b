#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/system_environment.h"
#include "support/temp_machine.h"

// Whole runs of the built program on a copy of the sample machine (as examples/run.sh makes
// one), so the shipped sample is never changed by a run.
namespace sample_run {

inline std::string ReadHostFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh copy of the sample machine and the resources it names in `folder`, which is
// emptied first.
inline void CopySample(const std::filesystem::path& folder) {
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  std::filesystem::copy(SourceDir() / "examples", folder / "examples", std::filesystem::copy_options::recursive);
  std::filesystem::copy(SourceDir() / "resources", folder / "resources", std::filesystem::copy_options::recursive);
}

inline std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The lines from the one that begins with `first` up to the next empty line.
inline std::string Block(const std::string& text, const std::string& first) {
  std::size_t from = text.find("\n" + first);
  if (from == std::string::npos) return "";
  std::size_t to = text.find("\n\n", from + 1);
  return text.substr(from + 1, to == std::string::npos ? std::string::npos : to - from);
}

// The lines of `wanted` stand in the text in this order (others may come between).
inline ::testing::AssertionResult InOrder(const std::string& text, const std::vector<std::string>& wanted) {
  std::size_t at = 0;
  for (const std::string& line : wanted) {
    std::size_t found = text.find(line + "\n", at);
    if (found == std::string::npos) {
      return ::testing::AssertionFailure() << "missing or out of order: " << line << "\n" << text;
    }
    at = found + line.size() + 1;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace sample_run

class SampleRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("velmorad-sample-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    sample_run::CopySample(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The program run on the copy with the sample's script, or with the given one, with the
  // given arguments after its name.
  int RunProgram(const std::string& script = {}, const std::string& arguments = {}) {
    std::filesystem::path examples = folder / "examples";
    std::filesystem::path scriptFile = examples / "script.txt";
    if (!script.empty()) {
      scriptFile = folder / "test-script.txt";
      std::ofstream(scriptFile, std::ios::binary) << script;
    }
    std::string command = "cd '" + folder.string() +
                          "' && VELMORAD_HOST='" + (examples / "host.ini").string() + "' VELMORAD_SCRIPT='" +
                          scriptFile.string() + "' VELMORAD_TRANSCRIPT='" + (examples / "transcript.txt").string() +
                          "' " + programPrefix + " '" + ProgramBinary().string() + "' " + arguments + " > '" +
                          (folder / "out.txt").string() + "' 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A file of the copy, by its path below examples/.
  std::string Drive(const std::string& relative) { return sample_run::ReadHostFile(folder / "examples" / relative); }
  std::string Output() { return sample_run::ReadHostFile(folder / "out.txt"); }
  std::string Configuration() { return Drive("d/ZOVINST/TABLES/VELMORAD.CFG"); }
  std::string Transcript() { return Drive("transcript.txt"); }

  // Replaces the machine description's line of a drive ("C = local, QAPL, c, ...").
  void SetDriveLine(char letter, const std::string& value) {
    std::filesystem::path host = folder / "examples" / "host.ini";
    std::string text = sample_run::ReadHostFile(host);
    std::regex line(std::string("\n") + letter + " = [^\n]*");
    text = std::regex_replace(text, line, std::string("\n") + letter + " = " + value);
    std::ofstream(host, std::ios::binary) << text;
  }

  SystemEnvironment environment;  // the program inherits none of the variables it reads
  std::filesystem::path folder;
  // Words before the program's name in the run's command: a run as another user.
  std::string programPrefix;
};
