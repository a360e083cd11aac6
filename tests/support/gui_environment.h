// Registers, once per test program, the GUI application that drawing and widgets need.
#pragma once

#include <gtest/gtest.h>

#include "support/gui_app.h"

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { EnsureGuiApplication(); }
};

inline ::testing::Environment* const kGuiEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);
