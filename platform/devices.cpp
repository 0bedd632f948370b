/*
 * Answers device calls from the machine description. OpenDevice looks a name up once and keeps the
 * answer under a new handle; DeviceControl serves that stored answer until CloseDevice or a reset
 * of the description drops it. One mutex guards the table of open handles, while the lookup in the
 * description runs before it is taken.
 */
#include "platform/devices.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/host_errors.h"
#include "platform/host_state.h"
#include "platform/machine.h"
#include "platform/text.h"

namespace platform {

namespace {

// What a described device answers: its bytes, or the error every control fails with.
struct DeviceAnswer {
  std::vector<std::uint8_t> bytes;
  int error = kNoError;
};

struct DeviceState {
  std::mutex mutex;
  std::map<DeviceHandle, DeviceAnswer> open;
  DeviceHandle next = 1;
};

DeviceState& State() {
  // Never destroyed: sessions still ending at the program's exit may use it.
  static DeviceState& state = *new DeviceState;
  return state;
}

// One bad word voids the whole value: "01 1FF" gives no bytes at all, not even the 01.
std::vector<std::uint8_t> HexBytes(const std::string& value) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& word : Words(value)) {
    auto byte = ParseHex(word);
    if (!byte || *byte > 0xFF) return {};
    bytes.push_back(static_cast<std::uint8_t>(*byte));
  }
  return bytes;
}

std::optional<DeviceAnswer> Describe(const std::string& name) {
  const MachineDescription* machine = detail::MachineIfReadable();
  if (machine == nullptr) return std::nullopt;
  if (EqualsIgnoringCase(name, "TESTCFG$")) {
    if (auto bus = machine->Value("host", "bus")) return DeviceAnswer{HexBytes(*bus), kNoError};
  }
  auto value = machine->Value("devices", name);
  if (!value) return std::nullopt;
  std::vector<std::string> words = Words(*value);
  // Exactly two words make an error entry: "error 5" opens and then fails each control with 5. A
  // code that does not parse becomes kInvalidParameter.
  if (words.size() == 2 && EqualsIgnoringCase(words[0], "error")) {
    auto code = ParseInteger(words[1]);
    return DeviceAnswer{{}, code ? static_cast<int>(*code) : kInvalidParameter};
  }
  return DeviceAnswer{HexBytes(*value), kNoError};
}

// The handle counter keeps running, so a handle from before the reset is not handed out again and
// its controls return kInvalidHandle.
void ResetDeviceState() {
  DeviceState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.open.clear();
}

[[maybe_unused]] const bool kResetRegistered =
    detail::RegisterReset(detail::ResetScope::kDescription, ResetDeviceState);

}  // namespace

int OpenDevice(const std::string& name, DeviceHandle& handle) {
  auto answer = Describe(name);
  if (!answer) return kOpenFailed;
  DeviceState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  handle = state.next++;
  state.open[handle] = *answer;
  return kNoError;
}

int DeviceControl(DeviceHandle handle, int /*category*/, int /*function*/,
                  const std::vector<std::uint8_t>& /*parameters*/, std::vector<std::uint8_t>& data) {
  DeviceState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  auto it = state.open.find(handle);
  if (it == state.open.end()) return kInvalidHandle;
  if (it->second.error != kNoError) return it->second.error;
  const std::vector<std::uint8_t>& bytes = it->second.bytes;
  // A buffer with a size keeps that size: with 4 bytes in it and 2 in the answer, the last 2 stay
  // as the caller had them.
  if (data.empty()) {
    data = bytes;
  } else {
    std::size_t n = std::min(data.size(), bytes.size());
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), data.begin());
  }
  return kNoError;
}

void CloseDevice(DeviceHandle handle) {
  DeviceState& state = State();
  std::lock_guard<std::mutex> lock(state.mutex);
  state.open.erase(handle);
}

bool SerialPortPresent(int number) {
  if (number < 1 || number > 8) return false;
  const MachineDescription* machine = detail::MachineIfReadable();
  if (machine == nullptr) return false;
  return number <= SerialPortCount() || machine->Value("devices", "COM" + std::to_string(number)).has_value();
}

}  // namespace platform
