#pragma once

#include <gtest/gtest.h>

#include "core/drive_info.h"
#include "core/drive_list.h"
#include "core/drive_observer.h"
#include "support/temp_machine.h"

// A machine whose drives the drive model reads afresh: a test changes the machine first and
// then asks allDrives() for the first time.
class DriveModelTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetModel(); }
  void TearDown() override { ResetModel(); }

  static void ResetModel() {
    ResetDrives();
    ResetDriveNotifications();
    ignoreSpaceChecks() = false;
  }

  // A drive of the list with exactly these figures (C: is replaced like any other).
  DriveInfo* DriveWith(char letter, std::uint64_t freeBytes, std::uint64_t totalBytes = 2000000000) {
    machine.AddDrive(letter, "QAPL", true, totalBytes, freeBytes);
    ResetDrives();
    return allDrives()->FindByLetter(letter);
  }

  TempMachine machine;
};

// Counts how often it is told of a change.
class CountingObserver : public DriveObserver {
 public:
  void OnDrivesChanged() override { ++calls; }
  int calls = 0;
};
