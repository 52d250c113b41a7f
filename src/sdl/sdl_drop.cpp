#include "sdl/sdl_drop.h"

#include "documents/dropped_file.h"
#include "platform/posix_env.h"

namespace {

bool firstTaken = false;  // a file of the current drop was already opened

}  // namespace

void HandleDropEvent(const SDL_DropEvent& e) {
    switch (e.type) {
        case SDL_DROPBEGIN:
        case SDL_DROPCOMPLETE: firstTaken = false; break;
        case SDL_DROPFILE:
            if (e.file && !firstTaken) {
                firstTaken = true;
                OpenDroppedFile(WidenPath(e.file));
            }
            break;
        default: break;  // dropped text is not a file
    }
    SDL_free(e.file);
}
