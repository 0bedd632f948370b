#pragma once

// The host's hard-error pop-ups stay off while a probe of a drive, file or device runs, so
// a drive without a medium answers "not there" instead of stopping the run with a system
// message. Probes nest and run on several threads (the detection thread probes too): the
// first to start switches the pop-ups off and the last to end puts them back as they were.
class HardErrorsOff {
 public:
  HardErrorsOff();
  ~HardErrorsOff();
  HardErrorsOff(const HardErrorsOff&) = delete;
  HardErrorsOff& operator=(const HardErrorsOff&) = delete;
};
