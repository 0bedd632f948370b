/*
 * Checks how JobThread starts a job, waits for it and goes out of scope. Tests that need a running
 * job hold it on a shared future until they release it, and WatchedThread shows that a caller is
 * blocked meanwhile.
 */
#include "core/job_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "support/watched_thread.h"

namespace {

TEST(JobThreadTest, AWaitWithoutAJobReturnsAtOnce) {
  JobThread job;
  job.Wait();
  EXPECT_FALSE(job.IsStarted());
  EXPECT_FALSE(job.HasEnded());
}

TEST(JobThreadTest, EveryWaiterReturnsOnceTheJobHasEnded) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<int> done{0};
  JobThread job;
  ASSERT_TRUE(job.Start([&] {
    released.wait();
    done = 1;
  }));
  // Adds up what each waiter reads from done after Wait; 4 means that none of the four returned
  // before the job stored 1.
  std::atomic<int> sawDone{0};
  std::vector<std::unique_ptr<WatchedThread>> waiters;
  for (int i = 0; i < 4; ++i) {
    waiters.push_back(std::make_unique<WatchedThread>([&] {
      job.Wait();
      sawDone += done.load();
    }));
  }
  for (auto& waiter : waiters) EXPECT_TRUE(waiter->SeenBlocked()) << "a waiter returned while the job ran";
  release.set_value();
  for (auto& waiter : waiters) waiter->Join();
  EXPECT_EQ(sawDone, 4);
  EXPECT_TRUE(job.HasEnded());
  job.Wait();
}

TEST(JobThreadTest, AJobIsStartedOnce) {
  JobThread job;
  std::atomic<int> runs{0};
  ASSERT_TRUE(job.Start([&] { ++runs; }));
  EXPECT_FALSE(job.Start([&] { ++runs; }));
  job.Wait();
  EXPECT_EQ(runs, 1);
}

// Wait is called on the job's own thread, where really waiting would never end.
TEST(JobThreadTest, AJobThatWaitsForItselfGoesOn) {
  JobThread job;
  std::atomic<bool> after{false};
  ASSERT_TRUE(job.Start([&] {
    job.Wait();
    after = true;
  }));
  job.Wait();
  EXPECT_TRUE(after);
}

TEST(JobThreadTest, TheObjectWaitsForItsJob) {
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::atomic<bool> finished{false};
  WatchedThread owner([&] {
    JobThread job;
    job.Start([&] {
      released.wait();
      finished = true;
    });
  });
  // The lambda does nothing after Start, so a blocked owner means that the destructor of job is
  // waiting.
  EXPECT_TRUE(owner.SeenBlocked()) << "the object went while its job ran";
  release.set_value();
  owner.Join();
  EXPECT_TRUE(finished);
}

}  // namespace
