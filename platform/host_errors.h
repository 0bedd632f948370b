#pragma once

// The host kernel's error codes, as the system's code compares and reports them.
namespace platform {

enum HostError : int {
  kNoError = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kNotEnoughMemory = 8,
  kInvalidDrive = 15,
  kNoMoreFiles = 18,
  kNotReady = 21,
  kWriteFault = 29,
  kReadFault = 30,
  kSharingViolation = 32,
  kInvalidParameter = 87,
  kOpenFailed = 110,
  kDiskFull = 112,
  kInvalidName = 123,
  kFileExists = 80,
  kFileNotExecutable = 191,
  kQueueDuplicate = 332,
  kQueueNameInvalid = 335,
  kQueueNotFound = 343,
  kSessionStartFailed = 457,
};

}  // namespace platform
