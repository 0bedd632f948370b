#pragma once

#include <functional>
#include <string>

// A message box owned by the background window, as the models show their refusals. The
// window layer installs the handler that shows it; tests install their own.
using BackgroundMessageHandler = std::function<void(const std::string& text)>;

// Returns the handler that was installed before.
BackgroundMessageHandler SetBackgroundMessageHandler(BackgroundMessageHandler handler);
// Shows the text through the installed handler; without one nothing is shown.
void ShowBackgroundMessage(const std::string& text);
