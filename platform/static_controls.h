#pragma once

#include <string>

#include "platform/resources.h"
#include "platform/window.h"

// Static text, group boxes and pictures. A static text paints its text (one line per
// DrawText call, word-broken) unless a handler paints it.
namespace platform {

class StaticText : public Window {
 public:
  StaticText(int id, Window* parent, Window* owner, Rect bounds, std::string text = {});
  StaticText(const ControlTemplate& control, Window* parent);
  int DialogCode() const override { return kDialogCodeStatic; }
 protected:
  bool DefaultProcessing(Event& event) override;
};

class GroupBox : public Window {
 public:
  GroupBox(int id, Window* parent, Window* owner, Rect bounds, std::string text = {});
  GroupBox(const ControlTemplate& control, Window* parent);
  int DialogCode() const override { return kDialogCodeStatic; }
};

// A picture shows a bitmap of the resource library by number; only its size matters here.
class Picture : public Window {
 public:
  Picture(int id, Window* parent, Window* owner, Rect bounds, int bitmap = 0);
  Picture(const ControlTemplate& control, Window* parent);
  int Bitmap() const { return bitmap_; }
  void SetBitmap(int bitmap) { bitmap_ = bitmap; }
  int DialogCode() const override { return kDialogCodeStatic; }
 private:
  int bitmap_ = 0;
};

}  // namespace platform
