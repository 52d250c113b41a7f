// Files dropped on the host window: SDL2 reports each file of one drop as its
// own event between a begin and a complete event.
#pragma once

#include <SDL.h>

// Passes the first file of each drop to OpenDroppedFile and ignores the rest;
// frees the strings SDL2 hands over with every drop event.
void HandleDropEvent(const SDL_DropEvent& e);
