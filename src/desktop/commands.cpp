#include "desktop/commands.h"

#include <utility>

#include "kit/keys.h"

namespace {

std::vector<Command> table;

// How a shortcut is written after a menu label.
std::wstring KeyName(int32_t key) {
    switch (key) {
        case kKeySpace: return L"Espace";
        case kKeyLeft: return L"←";
        case kKeyRight: return L"→";
        case kKeyDelete: return L"Suppr";
        case kKeyF11: return L"F11";
        default: return std::wstring(1, wchar_t(key));
    }
}

}  // namespace

void SetCommands(std::vector<Command> rows) { table = std::move(rows); }

const Command* FindCommand(int32_t id) {
    for (const Command& c : table)
        if (c.id == id) return &c;
    return nullptr;
}

const Command* CommandForKey(int32_t key) {
    if (key == kKeyNone) return nullptr;
    for (const Command& c : table)
        if (c.key == key) return &c;
    return nullptr;
}

void RunCmd(int32_t id) {
    const Command* c = FindCommand(id);
    if (!c) return;
    if (c->toggle)
        *c->toggle = !*c->toggle;
    else if (c->action)
        c->action(id);
}

std::wstring MenuLabel(const Command& c) {
    if (c.key == kKeyNone) return c.label;
    return std::wstring(c.label) + L"   (" + KeyName(c.key) + L")";
}
