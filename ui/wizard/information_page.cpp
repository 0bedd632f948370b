/*
 * Hands the numbers of the dialog, its picture and its bitmaps to the base dialog.
 */
#include "ui/wizard/information_page.h"

TInformationPage::TInformationPage(platform::Window* owner) : TAnimatedDialog(25100, owner, nullptr, 25102, 181, 12) {}
