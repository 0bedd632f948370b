#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// The host's permission bits bind only an unprivileged user. Checks of them run as one: as
// the user the tests run as when that is not root, else as "nobody" where the machine has
// that user; a test skips with the reason where it has none.
namespace unprivileged {

struct User {
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;
};

// The user the checks run as; none only where the tests run as root on a machine without
// "nobody". `reason` then says why.
std::optional<User> Find(std::string& reason);

// `checks` in a child process as the user (the process itself when it already is that
// user), its gtest failures printed there; the result says whether they all passed.
::testing::AssertionResult PassAs(const User& user, const std::function<void()>& checks);

// The words that start a program as the user ("setpriv --reuid=... --" or "runuser -u ...
// --"), to stand before the program in a shell command; empty when the tests already run as
// that user. None where the machine has neither tool, or the user cannot run `program`:
// `reason` then says why.
std::optional<std::string> CommandPrefix(const User& user, const std::filesystem::path& program, std::string& reason);

// The folder and everything in it made the user's, so a run as the user can write there.
void GiveTree(const User& user, const std::filesystem::path& folder);

}  // namespace unprivileged
