/*
 * Four thin pages over TProductPage, each constructor typed to its own product class; they add no
 * state and override nothing.
 */
#pragma once

#include "platform/window.h"
#include "ui/wizard/product_page.h"

// Forward declarations suffice because the constructors take only pointers; converting one to a
// base class needs the full definition.
class DuqProduct;
class HobrProduct;
class NwProduct;
class PppProduct;

// The wizard's pages that ask only whether one product is installed.

class TNetWareProductPage : public TProductPage {
 public:
  TNetWareProductPage(platform::Window* owner, NwProduct* product);
};

class TDuqProductPage : public TProductPage {
 public:
  TDuqProductPage(platform::Window* owner, DuqProduct* product);
};

class THobrProductPage : public TProductPage {
 public:
  THobrProductPage(platform::Window* owner, HobrProduct* product);
};

class TRemoteAccessProductPage : public TProductPage {
 public:
  TRemoteAccessProductPage(platform::Window* owner, PppProduct* product);
};
