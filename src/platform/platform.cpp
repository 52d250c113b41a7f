/*
 * Holds the process-wide Platform, starting headless, so Plat() never yields null.
 */
#include "platform/platform.h"

#include "platform/headless_platform.h"

namespace {
HeadlessPlatform defaultPlatform;
Platform* current = &defaultPlatform;
}  // namespace

Platform& Plat() { return *current; }

void SetPlatform(Platform* platform) { current = platform ? platform : &defaultPlatform; }
