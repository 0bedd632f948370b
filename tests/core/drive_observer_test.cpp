/*
 * Checks how observers are told of drive changes. An observer joins the end of a linked list when
 * it is made and leaves it when it is destroyed, and a round walks that list from first to last. A
 * reservation or release starts a round at once, unless notifications are deferred: then it is
 * marked as pending, and the resume that brings the count back to 0 starts a single round.
 * Observers may change drives, make observers or destroy them in the middle of a round, and the
 * later tests pin down what the round then does.
 */
#include "core/drive_observer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/drive_info.h"
#include "drive_model_fixture.h"

namespace {

// Records its name in a shared log when told, then runs an optional action.
class NamedObserver : public DriveObserver {
 public:
  NamedObserver(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  // The name is logged before the action runs, because the action may destroy this object and
  // nothing of it may be touched afterwards.
  void OnDrivesChanged() override {
    log.push_back(name);
    // A copy, since the action may take this observer away.
    if (std::function<void()> run = action) run();
  }
  std::string name;
  // Shared by the observers of a test, so the log must be declared before them and outlive them.
  std::vector<std::string>& log;
  std::function<void()> action;
};

std::vector<const DriveObserver*> Walk() {
  std::vector<const DriveObserver*> order;
  for (DriveObserver* o = firstObserver(); o != nullptr; o = o->GetNext()) order.push_back(o);
  return order;
}

// Follows the backward links but inserts at the front, so the result is in first-to-last order and
// can be compared directly with Walk().
std::vector<const DriveObserver*> WalkBack() {
  std::vector<const DriveObserver*> order;
  for (DriveObserver* o = lastObserver(); o != nullptr; o = o->GetPrevious()) order.insert(order.begin(), o);
  return order;
}

class DriveObserverTest : public DriveModelTest {};

TEST_F(DriveObserverTest, ObserversAreToldFirstToLast) {
  std::vector<std::string> log;
  NamedObserver a("a", log), b("b", log), c("c", log);
  NotifyDriveObservers();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(DriveObserverTest, UnlinkingKeepsBothEndsAndNeighboursRight) {
  std::vector<std::string> log;
  auto a = std::make_unique<NamedObserver>("a", log);
  auto b = std::make_unique<NamedObserver>("b", log);
  auto c = std::make_unique<NamedObserver>("c", log);
  // Removes the tail first, so that d has to link itself behind b. Later b goes from the middle, a
  // from the head, and d as the last one left.
  c.reset();
  auto d = std::make_unique<NamedObserver>("d", log);
  EXPECT_EQ(Walk(), (std::vector<const DriveObserver*>{a.get(), b.get(), d.get()}));
  EXPECT_EQ(WalkBack(), Walk());
  b.reset();
  EXPECT_EQ(Walk(), (std::vector<const DriveObserver*>{a.get(), d.get()}));
  a.reset();
  EXPECT_EQ(firstObserver(), d.get());
  EXPECT_EQ(lastObserver(), d.get());
  d.reset();
  EXPECT_EQ(firstObserver(), nullptr);
  EXPECT_EQ(lastObserver(), nullptr);
}

TEST_F(DriveObserverTest, ResumeWithNothingPendingTellsNoOne) {
  CountingObserver observer;
  DeferDriveNotifications();
  ResumeDriveNotifications();
  EXPECT_EQ(observer.calls, 0);
}

TEST_F(DriveObserverTest, NestedBracketsAroundTwoReservationsTellEachObserverOnce) {
  DriveInfo* c = DriveWith('C', 50000000);
  CountingObserver first, second;
  DeferDriveNotifications();
  DeferDriveNotifications();
  ASSERT_TRUE(c->Reserve(1000, false));
  // The count drops from 2 to 1 here, so the reservation stays pending; the second resume reaches
  // 0 and tells both changes in one call.
  ResumeDriveNotifications();
  EXPECT_EQ(first.calls, 0);
  c->Release(500);
  EXPECT_TRUE(notificationPending());
  ResumeDriveNotifications();
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 1);
  EXPECT_FALSE(notificationPending());
  EXPECT_EQ(notificationDeferCount(), 0);
}

// A step that fails half way still closes its bracket: the change it made is told, and
// later changes are told at once again.
TEST_F(DriveObserverTest, ABracketLeftByAFailureIsClosedAndItsChangeTold) {
  DriveInfo* c = DriveWith('C', 50000000);
  CountingObserver observer;
  try {
    DeferredDriveNotifications bracket;
    ASSERT_TRUE(c->Reserve(1000, false));
    throw std::runtime_error("the step failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(observer.calls, 1);
  EXPECT_EQ(notificationDeferCount(), 0);
  c->Release(1000);
  EXPECT_EQ(observer.calls, 2);
}

TEST_F(DriveObserverTest, WithoutABracketEveryChangeIsToldAtOnce) {
  DriveInfo* c = DriveWith('C', 50000000);
  CountingObserver observer;
  ASSERT_TRUE(c->Reserve(1000, false));
  c->Release(1000);
  EXPECT_EQ(observer.calls, 2);
}

TEST_F(DriveObserverTest, AResumeWithoutABracketDoesNotSwallowLaterNotifications) {
  CountingObserver observer;
  ResumeDriveNotifications();
  // The count stops at 0; if it fell to -1, the next defer would merely bring it back to 0 and
  // hold nothing up.
  EXPECT_EQ(notificationDeferCount(), 0);
  NotifyDriveObservers();
  EXPECT_EQ(observer.calls, 1);
}

TEST_F(DriveObserverTest, AChangeMadeWhileToldIsToldAgainAtOnce) {
  DriveInfo* c = DriveWith('C', 50000000);
  std::vector<std::string> log;
  NamedObserver a("a", log), b("b", log);
  int changes = 0;
  a.action = [&] {
    // Limits the action to one change, as each change starts a new round that tells this observer
    // again. That inner round logs "a" and "b" before the outer one goes on to b, hence a, a, b,
    // b.
    if (changes++ == 0) c->Reserve(1000, false);
  };
  NotifyDriveObservers();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b", "b"}));
}

TEST_F(DriveObserverTest, AnObserverMayGoAwayWhileTheObserversAreTold) {
  std::vector<std::string> log;
  auto a = std::make_unique<NamedObserver>("a", log);
  auto b = std::make_unique<NamedObserver>("b", log);
  auto c = std::make_unique<NamedObserver>("c", log);
  a->action = [&] { b.reset(); };
  // The copy of the action that OnDrivesChanged() holds keeps this lambda alive while its observer
  // is destroyed.
  c->action = [&] { c.reset(); };
  NotifyDriveObservers();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Walk(), (std::vector<const DriveObserver*>{a.get()}));
}

TEST_F(DriveObserverTest, AnObserverMayTakeItselfAndItsSuccessorAway) {
  std::vector<std::string> log;
  auto a = std::make_unique<NamedObserver>("a", log);
  auto b = std::make_unique<NamedObserver>("b", log);
  auto c = std::make_unique<NamedObserver>("c", log);
  // Both a and the next in line are gone when the action returns, so the round can rely neither on
  // a's own link nor on a successor noted before the call; it must still reach c.
  a->action = [&] {
    a.reset();
    b.reset();
  };
  NotifyDriveObservers();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Walk(), (std::vector<const DriveObserver*>{c.get()}));
}

TEST_F(DriveObserverTest, AnObserverMadeWhileToldIsToldInTheSameRound) {
  std::vector<std::string> log;
  NamedObserver a("a", log);
  std::unique_ptr<NamedObserver> late;
  a.action = [&] {
    // The new observer joins at the tail, behind a, so the running round still comes to it. The
    // test for null keeps it to one.
    if (!late) late = std::make_unique<NamedObserver>("late", log);
  };
  NotifyDriveObservers();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));
}

}  // namespace
