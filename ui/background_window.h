#pragma once

#include <cstdint>
#include <memory>

#include "platform/frame_window.h"
#include "platform/window.h"

// The full-screen window of the installation background: the parent of every dialog and
// the owner of the main flow's message boxes.
class TBackgroundWindow : public platform::Window {
 public:
  TBackgroundWindow();
  ~TBackgroundWindow() override;
  // Asks the background library for its window again; the main flow calls it once the
  // library is open.
  std::uintptr_t QueryHandle();
  std::uintptr_t GetHandle() const { return handle_; }
  // The hidden frame that owns dialogs made without an owner, made on the first request;
  // none while the background window is the desktop.
  platform::Window* GetOwnerFrame();

 private:
  std::uintptr_t handle_ = 0;
  std::unique_ptr<platform::FrameWindow> ownerFrame_;
  bool ownerFrameMade_ = false;
};

// The one background window, built on first use.
TBackgroundWindow& backgroundWindow();
// Tests: forget it.
void ResetBackgroundWindow();
