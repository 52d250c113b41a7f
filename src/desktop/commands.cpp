/*
 * Holds the program-wide command table and looks rows up by id, or by key and scope. SetCommands
 * admits a table only when no two rows share an id and no two shortcuts would fire on one press. A
 * rejected table leaves the old one in place. Lookups scan linearly and return the first match.
 * RunCmd flips a row's toggle or calls its action, and only while the row is enabled.
 */
#include "desktop/commands.h"

#include <utility>

#include "kit/keys.h"

namespace {

std::vector<Command> table;

// Both keys would act on one press: the same scope, or one of them acts everywhere.
bool KeysClash(const Command& a, const Command& b) {
    // Rows without a shortcut never clash, so any number of them may have kKeyNone.
    if (a.key == kKeyNone || a.key != b.key) return false;
    return a.scope == b.scope || a.scope == kScopeAll || b.scope == kScopeAll;
}

// Every pair is compared, so a bad table is refused whatever the order of its rows.
bool Unambiguous(const std::vector<Command>& rows) {
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = i + 1; j < rows.size(); ++j)
            if (rows[i].id == rows[j].id || KeysClash(rows[i], rows[j])) return false;
    return true;
}

bool ActsIn(const Command& c, int32_t scope) { return c.scope == scope || c.scope == kScopeAll; }

// A row with no enabled callback is always enabled.
bool Enabled(const Command& c) { return !c.enabled || c.enabled(); }

}  // namespace

bool SetCommands(std::vector<Command> rows) {
    if (!Unambiguous(rows)) return false;
    table = std::move(rows);
    return true;
}

const std::vector<Command>& CommandTable() { return table; }

const Command* FindCommand(int32_t id) {
    for (const Command& c : table)
        if (c.id == id) return &c;
    return nullptr;
}

const Command* CommandForKey(int32_t key, int32_t scope) {
    if (key == kKeyNone) return nullptr;
    for (const Command& c : table)
        if (c.key == key && ActsIn(c, scope)) return &c;
    return nullptr;
}

bool CommandEnabled(int32_t id) {
    const Command* c = FindCommand(id);
    return c && Enabled(*c);
}

void RunCmd(int32_t id) {
    const Command* c = FindCommand(id);
    if (!c || !Enabled(*c)) return;
    // A toggle takes precedence: a row with both a toggle and an action only has its toggle
    // flipped.
    if (c->toggle)
        *c->toggle = !*c->toggle;
    else if (c->action)
        c->action(id);
}

std::wstring KeyName(int32_t key) {
    switch (key) {
        case kKeySpace: return L"Espace";
        case kKeyLeft: return L"←";
        case kKeyRight: return L"→";
        case kKeyDelete: return L"Suppr";
        case kKeyF11: return L"F11";
        // Any other key is written as its code taken as one character, as for a letter key.
        default: return std::wstring(1, wchar_t(key));
    }
}

std::wstring ShortcutText(const std::vector<int32_t>& ids) {
    std::wstring keys, hints;
    for (int32_t id : ids) {
        const Command* c = FindCommand(id);
        if (!c || c->key == kKeyNone) continue;
        // The " / " joint goes before every entry but the first, in both lists, so the nth key and
        // the nth hint match.
        const wchar_t* const joint = keys.empty() ? L"" : L" / ";
        keys += joint + KeyName(c->key);
        hints += joint + std::wstring(c->hint);
    }
    // When no id contributes a key, the result is empty, with no dangling " : ".
    return keys.empty() ? keys : keys + L" : " + hints;
}

std::wstring MenuLabel(const Command& c) {
    if (c.key == kKeyNone) return c.label;
    return std::wstring(c.label) + L"   (" + KeyName(c.key) + L")";
}
