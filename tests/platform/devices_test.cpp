/*
 * Checks that devices answer as the machine's description says. A test sets keys, opens a device
 * by name, sends it a control call and compares the returned bytes. Serial ports are asked for by
 * number and need no handle.
 */
#include "platform/devices.h"

#include <gtest/gtest.h>

#include "platform/host_errors.h"
#include "support/temp_machine.h"

namespace {

using platform::kNoError;

// The buffer size is what the caller passes in, and the data is the whole buffer afterwards. When
// the open fails, the fields after openResult go unused.
struct DeviceCase {
  const char* name;
  std::size_t bufferSize;
  int openResult;
  int controlResult;
  std::vector<std::uint8_t> data;
};

TEST(Devices, AnswersComeFromTheDescription) {
  TempMachine machine;
  machine.Set("host", "bus", "1");
  // Bytes are written in hex, and one digit is enough. The answer is cut to a buffer of 2, leaves
  // the tail of a buffer of 8 alone, and enlarges an empty buffer to all 5 bytes.
  machine.Set("devices", "NETBEUI$", "10 27 0 ff 3");
  // An "error" entry still lets the device open. The control call returns the number and leaves
  // the buffer untouched.
  machine.Set("devices", "BROKEN$", "error 31");
  const DeviceCase cases[] = {
      {"TESTCFG$", 4, kNoError, kNoError, {1, 0, 0, 0}},
      {"testcfg$", 4, kNoError, kNoError, {1, 0, 0, 0}},
      {"NETBEUI$", 0, kNoError, kNoError, {0x10, 0x27, 0x00, 0xff, 0x03}},
      {"NETBEUI$", 2, kNoError, kNoError, {0x10, 0x27}},
      {"NETBEUI$", 8, kNoError, kNoError, {0x10, 0x27, 0x00, 0xff, 0x03, 0, 0, 0}},
      {"BROKEN$", 4, kNoError, 31, {0, 0, 0, 0}},
      {"ABSENT$", 4, platform::kOpenFailed, 0, {}},
  };
  for (const DeviceCase& c : cases) {
    platform::DeviceHandle handle = -1;
    ASSERT_EQ(platform::OpenDevice(c.name, handle), c.openResult) << c.name;
    if (c.openResult != kNoError) continue;
    std::vector<std::uint8_t> data(c.bufferSize, 0);
    EXPECT_EQ(platform::DeviceControl(handle, 0x80, 0x60, {0, 0, 0, 0}, data), c.controlResult) << c.name;
    EXPECT_EQ(data, c.data) << c.name;
    platform::CloseDevice(handle);
    EXPECT_EQ(platform::DeviceControl(handle, 0x80, 0x60, {}, data), platform::kInvalidHandle) << c.name;
  }
}

TEST(Devices, BusDeviceIsAbsentWithoutTheKey) {
  TempMachine machine;
  platform::DeviceHandle handle = -1;
  EXPECT_EQ(platform::OpenDevice("TESTCFG$", handle), platform::kOpenFailed);
  machine.Set("host", "bus", "0");
  ASSERT_EQ(platform::OpenDevice("TESTCFG$", handle), kNoError);
  // The filler shows how much is written: just the first byte changes.
  std::vector<std::uint8_t> data(4, 0xAA);
  EXPECT_EQ(platform::DeviceControl(handle, 0x80, 0x60, {0, 0, 0, 0}, data), kNoError);
  EXPECT_EQ(data, (std::vector<std::uint8_t>{0, 0xAA, 0xAA, 0xAA}));
  platform::CloseDevice(handle);
}

TEST(Devices, HandlesAreForgottenWithTheMachine) {
  TempMachine machine;
  machine.Set("devices", "NETBEUI$", "01");
  platform::DeviceHandle handle = -1;
  ASSERT_EQ(platform::OpenDevice("NETBEUI$", handle), kNoError);
  // Changing the description after the open is enough to make the handle invalid.
  machine.Set("devices", "OTHER$", "02");
  std::vector<std::uint8_t> data(1);
  EXPECT_EQ(platform::DeviceControl(handle, 0x81, 0x84, {}, data), platform::kInvalidHandle);
}

TEST(Devices, SerialPortsFromTheCountOrTheirOwnKeys) {
  TempMachine machine;
  for (int n = 0; n <= 9; ++n) EXPECT_FALSE(platform::SerialPortPresent(n)) << n;
  machine.Set("host", "serialports", "2");
  machine.Set("devices", "COM4", "0");
  // The count of 2 gives ports 1 and 2, and COM4 exists through its own key. Port 3 stays absent.
  const bool expected[] = {false, true, true, false, true, false, false, false, false, false};
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(platform::SerialPortPresent(n), expected[n]) << n;
  // A count of 12 still ends at port 8.
  machine.Set("host", "serialports", "12");
  EXPECT_TRUE(platform::SerialPortPresent(8));
  EXPECT_FALSE(platform::SerialPortPresent(9));
}

}  // namespace
