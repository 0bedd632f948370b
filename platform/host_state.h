#pragma once

// Inside the stand-in only: each facility registers how it forgets the state it built on a
// machine description, so ResetMachine and UseMachine can give a test a fresh machine.
namespace platform::detail {

enum class ResetScope {
  kDescription,  // state taken from the description: UseMachine and ResetMachine forget it
  kEverything,   // state of the run (sessions, queues): only ResetMachine forgets it
};

using ResetFunction = void (*)();
// Returns true, so a facility can register from a namespace-scope initialiser.
bool RegisterReset(ResetScope scope, ResetFunction reset);

}  // namespace platform::detail
