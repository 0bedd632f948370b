#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Device access. Answers come from the machine description: [host] "bus" is the data of
// the bus-type control of "TESTCFG$"; [devices] "NAME = hex bytes" is the data every
// control of device NAME returns, "NAME = error N" a device that opens but fails every
// control with N. A device not described does not open.
namespace platform {

using DeviceHandle = int;

int OpenDevice(const std::string& name, DeviceHandle& handle);   // kOpenFailed when absent
// `data` is the data buffer: the answer is copied into it (at most its size when it is not
// empty, else the whole answer).
int DeviceControl(DeviceHandle handle, int category, int function,
                  const std::vector<std::uint8_t>& parameters, std::vector<std::uint8_t>& data);
void CloseDevice(DeviceHandle handle);

// The COMn devices: true when "COMn" (1..8) is at most [host] "serialports", or [devices]
// has a key "COMn".
bool SerialPortPresent(int number);

}  // namespace platform
