// The headless script language: one command per line, `#` starts a comment line.
// docs/headless.md describes every command.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "app/input_events.h"

enum class ScriptOp {
    Frames,      // a = frame count
    Move,        // a, b = x, y
    Down,        // button
    Up,          // button
    Click,       // a, b = x, y
    DblClick,    // a, b = x, y
    Wheel,       // a = raw delta
    Key,         // a = key code, typed = the character it types (0 for none)
    Type,        // text = the characters, escapes resolved
    Cmd,         // a = command id
    Screenshot,  // path
    Dump,        // path
    Save,        // path: the current scene, with the scene writer
    Open,        // path: as a file opened from outside
    Drop,        // path: as a file dropped on the window
    Wait,        // a = milliseconds of real time, one frame per 16 ms, receiving hand-overs
    Quit,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Quit;
    int32_t line = 0;  // 1-based, for messages
    int32_t a = 0, b = 0;
    MouseButton button = kButtonLeft;
    wchar_t typed = 0;
    std::wstring text;
    std::string path;  // UTF-8, as written in the script
};

struct ScriptError {
    int32_t line = 0;
    std::string message;
};

// Parses the whole script before anything runs, so that a mistake on the last
// line costs no run. False with `error` set on the first bad line.
bool ParseScript(std::istream& src, std::vector<ScriptCommand>& out, ScriptError& error);
// Key names: space, left, right, delete, escape, f11, backspace, return, or one letter.
bool KeyFromName(const std::string& name, int32_t& key, wchar_t& typed);
