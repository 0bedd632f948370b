/*
 * A window with the desktop's bounds is built on first use and kept in a static slot until it is
 * reset or the program ends. Its stored handle tells GetOwnerFrame whether it is a window of its
 * own; only then is an owner frame made.
 */
#include "ui/background_window.h"

#include <memory>

#include "platform/window_system.h"

TBackgroundWindow::TBackgroundWindow()
    : platform::Window(0, &platform::Windows().Desktop(), nullptr, platform::Windows().Desktop().Bounds()) {
  handle_ = Handle();
  Show();
}

std::uintptr_t TBackgroundWindow::QueryHandle() {
  handle_ = Handle();
  return handle_;
}

TBackgroundWindow::~TBackgroundWindow() { ownerFrame_.reset(); }

platform::Window* TBackgroundWindow::GetOwnerFrame() {
  if (ownerFrameMade_) return ownerFrame_.get();
  // Set before the test, so the first answer is final, null included, even if QueryHandle changes
  // the handle later.
  ownerFrameMade_ = true;
  if (handle_ != platform::Windows().Desktop().Handle()) {
    ownerFrame_ = std::make_unique<platform::FrameWindow>(0, this, nullptr, platform::Rect{}, std::string());
  }
  return ownerFrame_.get();
}

namespace {
std::unique_ptr<TBackgroundWindow>& BackgroundSlot() {
  // The window system is built first, so it is still there when the window goes at exit.
  platform::Windows();
  static std::unique_ptr<TBackgroundWindow> window;
  return window;
}
}  // namespace

TBackgroundWindow& backgroundWindow() {
  auto& window = BackgroundSlot();
  if (!window) window = std::make_unique<TBackgroundWindow>();
  return *window;
}

void ResetBackgroundWindow() { BackgroundSlot().reset(); }
