#include "core/job_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

TEST(JobThreadTest, AWaitWithoutAJobReturnsAtOnce) {
  JobThread job;
  job.Wait();
  EXPECT_FALSE(job.IsStarted());
  EXPECT_FALSE(job.HasEnded());
}

TEST(JobThreadTest, EveryWaiterReturnsOnceTheJobHasEnded) {
  std::atomic<bool> release{false};
  std::atomic<int> done{0};
  JobThread job;
  ASSERT_TRUE(job.Start([&] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    done = 1;
  }));
  std::vector<std::thread> waiters;
  std::atomic<int> sawDone{0};
  for (int i = 0; i < 4; ++i) {
    waiters.emplace_back([&] {
      job.Wait();
      sawDone += done.load();
    });
  }
  release = true;
  for (auto& waiter : waiters) waiter.join();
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
  std::atomic<bool> finished{false};
  {
    JobThread job;
    job.Start([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      finished = true;
    });
  }
  EXPECT_TRUE(finished);
}

}  // namespace
