/*
 * Lets permission checks run as a user whom the permission bits bind, even when the tests run as
 * root. Find chooses the user, and the other calls take its result; where that is already the
 * current user, they change nothing and start no other process. Otherwise PassAs drops to the user
 * in a forked child, CommandPrefix gives the shell words that do so for a program, and GiveTree
 * hands over the files beforehand. Switching needs root, the one case in which Find names somebody
 * else.
 */
#include "support/unprivileged_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

namespace unprivileged {

namespace {

// Looks in fixed folders and not in PATH; the first executable found wins.
std::optional<fs::path> Tool(const char* name) {
  for (const char* folder : {"/usr/bin", "/usr/sbin", "/bin", "/sbin"}) {
    fs::path tool = fs::path(folder) / name;
    if (::access(tool.c_str(), X_OK) == 0) return tool;
  }
  return std::nullopt;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  // A single quote closes the quoting, stands escaped and opens it again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

bool IsCurrentUser(const User& user) { return ::geteuid() == user.uid; }

}  // namespace

std::optional<User> Find(std::string& reason) {
  if (::geteuid() != 0) {
    // A user id without a passwd entry gets an empty name; IsCurrentUser compares only the id.
    const passwd* self = ::getpwuid(::geteuid());
    return User{self != nullptr ? self->pw_name : "", ::geteuid(), ::getegid()};
  }
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr || nobody->pw_uid == 0) {
    reason = "the tests run as root and the machine has no unprivileged user \"nobody\"";
    return std::nullopt;
  }
  return User{nobody->pw_name, nobody->pw_uid, nobody->pw_gid};
}

::testing::AssertionResult PassAs(const User& user, const std::function<void()>& checks) {
  if (IsCurrentUser(user)) {
    checks();
    // HasFailure covers the whole current test, so a failure from before this call counts too.
    return ::testing::Test::HasFailure() ? ::testing::AssertionFailure() << "the checks failed"
                                         : ::testing::AssertionSuccess();
  }
  // Output still buffered would be copied into the child and printed twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return ::testing::AssertionFailure() << "no child process";
  if (child == 0) {
    // Groups go first: after setuid the process no longer has the right to change them. Exit code
    // 2 marks a failed switch, 1 failed checks.
    if (::setgroups(0, nullptr) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0) ::_exit(2);
    checks();
    // _exit does not flush the stdio buffers, so the failures would be lost without this.
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal fails as well. The status is printed as waitpid gives it, so on
  // Linux exit code 1 appears as 256.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "as " << user.name << " the checks failed (status " << status
                                       << "; their failures are printed above)";
}

std::optional<std::string> CommandPrefix(const User& user, const fs::path& program, std::string& reason) {
  if (IsCurrentUser(user)) return std::string();
  std::string prefix;
  if (std::optional<fs::path> setpriv = Tool("setpriv")) {
    prefix = Quoted(setpriv->string()) + " --reuid=" + std::to_string(user.uid) + " --regid=" +
             std::to_string(user.gid) + " --clear-groups --";
  } else if (std::optional<fs::path> runuser = Tool("runuser")) {
    prefix = Quoted(runuser->string()) + " -u " + Quoted(user.name) + " --";
  } else {
    reason = "the machine has neither setpriv nor runuser to run the program as \"" + user.name + "\"";
    return std::nullopt;
  }
  // Tries the prefix itself along with the program: the probe also fails when a folder above the
  // program is closed to the user.
  const std::string probe = prefix + " /bin/test -x " + Quoted(program.string());
  if (std::system(probe.c_str()) != 0) {
    reason = "\"" + user.name + "\" cannot run " + program.string();
    return std::nullopt;
  }
  return prefix;
}

void GiveTree(const User& user, const fs::path& folder) {
  if (IsCurrentUser(user)) return;
  // The iterator does not yield the folder itself, so it is changed separately; lchown changes a
  // link and not its target.
  std::error_code error;
  ::lchown(folder.c_str(), user.uid, user.gid);
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    ::lchown(it->path().c_str(), user.uid, user.gid);
  }
}

}  // namespace unprivileged
