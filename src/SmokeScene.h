#pragma once
// A small scene of the display tree, for checks of the platform layers.

#include "platform/display/Application.h"

void buildSmokeScene(platform::display::Application& app);
