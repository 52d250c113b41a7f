#include "host/platform.h"

#include "host/headless_platform.h"

namespace {
HeadlessPlatform defaultPlatform;
Platform* current = &defaultPlatform;
}  // namespace

Platform& Plat() { return *current; }

void SetPlatform(Platform* platform) { current = platform ? platform : &defaultPlatform; }
