/*
 * Hands the dialog, picture and bitmap numbers to the animated base and adds no behaviour.
 */
#include "ui/start_dialog.h"

namespace {

constexpr int kStartDialog = 1200;
constexpr int kStartPicture = 1202;
constexpr int kPictureBitmap = 239;

}  // namespace

TStartDialog::TStartDialog(platform::Window* owner)
    : TAnimatedDialog(kStartDialog, owner, nullptr, kStartPicture, kPictureBitmap, 1) {}
