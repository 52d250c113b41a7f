// The page around the program, written in JavaScript (web/host.js): the canvas
// the back buffer is shown on, the window title, full screen, the page shown
// after quitting, and the outputs of a scripted run. Strings are UTF-8.
#pragma once

#include <cstdint>

extern "C" {
// Shows `w` x `h` RGBA pixels (red first in memory) on the canvas, each covering
// `scale` x `scale` device pixels, crisp.
void gvl_page_present(const uint32_t* rgba, int32_t w, int32_t h, int32_t scale);
void gvl_page_set_title(const char* title);
// Full screen through the Fullscreen API; a request the browser refuses for want
// of a user gesture is made again on the next click or key press.
void gvl_page_toggle_full_screen();
int32_t gvl_page_is_full_screen();
// The canvas's size in device pixels, and the device pixel ratio.
int32_t gvl_page_client_width();
int32_t gvl_page_client_height();
double gvl_page_pixel_ratio();
// Sends the canvas's pointer, wheel and keyboard events and the window's size to
// the gvl_on_* entry points (web_host.cpp).
void gvl_page_listen();
// Focuses the page's hidden text entry while a text field of the program has the
// focus (touch keyboards, input methods), the canvas otherwise.
void gvl_page_text_entry(int32_t on);
// Replaces the canvas with the page saying the program ended, with a button to start it again.
void gvl_page_show_ended();
// Publishes a file the scripted run wrote (path relative to its working folder)
// as a <pre class="dump"> or an <img class="shot">, named as the script named it.
void gvl_page_publish_dump(const char* path);
void gvl_page_publish_shot(const char* path);
// Ends a scripted run with the runner's exit code: the page's title says how it went.
void gvl_page_script_ended(int32_t code);
// Puts in the clipboard a link to the page whose fragment holds the scene file's `size`
// bytes of `text`, named `name`; where the clipboard is refused, shows the link in a box.
void gvl_page_share_scene(const char* name, const char* text, int32_t size);
}
