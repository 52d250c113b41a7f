/*
 * Turns a headless script into a list of ScriptCommand values before any of them runs. ParseScript
 * reads the script line by line, strips a trailing carriage return and a leading byte-order mark,
 * and skips blank lines and lines whose first word starts with #. It splits each remaining line
 * into words and hands them to ParseLine, which picks the command by its lowercased first word and
 * fills the integer, button, key, text or path fields. Type and the file commands take the raw
 * rest of the line instead of the words, so inner spacing survives. The first bad line stops
 * parsing, with its number and a message.
 */
#include "app/script.h"

#include <cctype>
#include <charconv>
#include <sstream>
#include <string_view>

#include "platform/utf8.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

struct NamedKey {
    const char* name;
    int32_t key;
    wchar_t typed;
};

// Each named key's code and the character it types. Keys that type nothing carry 0, so PressKey
// sends only the key.
constexpr NamedKey kNamedKeys[] = {
    // clang-format off
    {"space", kKeySpace, L' '}, {"left", kKeyLeft, 0}, {"right", kKeyRight, 0}, {"up", kKeyUp, 0},
    {"down", kKeyDown, 0},      {"delete", kKeyDelete, 0}, {"escape", kKeyEscape, 27}, {"f10", kKeyF10, 0},
    {"f11", kKeyF11, 0},        {"backspace", kKeyBackspace, 8}, {"return", kKeyReturn, 13},
    // clang-format on
};

std::string Lower(std::string s) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 127, such as UTF-8 lead
    // bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream ss(s);
    std::vector<std::string> words;
    // Runs of spaces or tabs separate words without producing empty words.
    for (std::string w; ss >> w;) words.push_back(w);
    return words;
}

bool ParseInt(const std::string& s, int32_t& v) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    // The whole word must be the number, so "12x" and "" fail. A leading '+' and a value outside
    // int32_t also fail, because from_chars rejects them.
    return ec == std::errc() && ptr == end;
}

// The rest of the line after the command word and one separating space.
std::string RestAfterWord(const std::string& line) {
    size_t start = line.find_first_not_of(" \t");
    // For "type  hi" the word ends at index 4 and the result is " hi": only one separator is
    // dropped, so any further spaces are typed. With no separator after the word the result is
    // empty.
    size_t afterWord = line.find_first_of(" \t", start);
    if (afterWord == std::string::npos) return {};
    return line.substr(afterWord + 1);
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// \n return, \b backspace, \e escape, \\ a backslash; any other backslash stays as written.
std::wstring UnescapeTyped(const std::string& raw) {
    std::string s;
    for (size_t i = 0; i < raw.size(); ++i) {
        // A backslash as the last character has nothing to escape and is kept as is.
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            s.push_back(raw[i]);
            continue;
        }
        char next = raw[i + 1];
        // \n gives a carriage return (13), the character Return types, not a line feed.
        char ch = next == 'n' ? '\r' : next == 'b' ? '\b' : next == 'e' ? '\x1b' : next == '\\' ? '\\' : 0;
        if (ch) {
            s.push_back(ch);
            ++i;
        } else {
            // For an unknown escape only the backslash is pushed here. The next character is
            // copied on the following pass, so "\q" stays "\q".
            s.push_back('\\');
        }
    }
    // Escapes are resolved on bytes before widening; every escape result is a single ASCII byte.
    return WidenUtf8(s);
}

bool ParseButton(const std::string& w, MouseButton& b) {
    std::string s = Lower(w);
    // clang-format off
    if (s == "left") b = kButtonLeft;
    else if (s == "right") b = kButtonRight;
    else if (s == "middle") b = kButtonMiddle;
    else return false;
    // clang-format on
    return true;
}

// Fills `cmd` from the words of one line; returns an empty string or the reason it is wrong.
std::string ParseLine(const std::string& line, const std::vector<std::string>& w, ScriptCommand& cmd) {
    // Commands match in any case. w is never empty here, because ParseScript skips lines without
    // words.
    const std::string op = Lower(w[0]);
    const size_t argc = w.size() - 1;
    // Checks the argument count, then parses up to two integers into a and b, and returns the
    // first problem. "move 3" gives the usage text, "move 3 y" names y.
    auto ints = [&](size_t n, const char* usage) -> std::string {
        if (argc != n) return std::string("usage : ") + usage;
        if (n >= 1 && !ParseInt(w[1], cmd.a)) return "nombre entier attendu : " + w[1];
        if (n >= 2 && !ParseInt(w[2], cmd.b)) return "nombre entier attendu : " + w[2];
        return {};
    };
    if (op == "frames") {
        cmd.op = ScriptOp::Frames;
        std::string e = ints(1, "frames N");
        if (e.empty() && cmd.a < 0) e = "frames attend un nombre positif ou nul";
        return e;
    }
    // The comma operator sets the op, then returns the verdict of ints.
    if (op == "move") return cmd.op = ScriptOp::Move, ints(2, "move X Y");
    if (op == "click") return cmd.op = ScriptOp::Click, ints(2, "click X Y");
    if (op == "dblclick") return cmd.op = ScriptOp::DblClick, ints(2, "dblclick X Y");
    if (op == "wheel") return cmd.op = ScriptOp::Wheel, ints(1, "wheel D");
    if (op == "cmd") return cmd.op = ScriptOp::Cmd, ints(1, "cmd N");
    if (op == "down" || op == "up") {
        cmd.op = op == "down" ? ScriptOp::Down : ScriptOp::Up;
        if (argc != 1 || !ParseButton(w[1], cmd.button)) return "usage : " + op + " left|right|middle";
        return {};
    }
    if (op == "key") {
        cmd.op = ScriptOp::Key;
        if (argc != 1 || !KeyFromName(w[1], cmd.a, cmd.typed))
            return "usage : key space|left|right|up|down|delete|escape|f10|f11|backspace|return|LETTRE";
        return {};
    }
    if (op == "type") {
        cmd.op = ScriptOp::Type;
        // A bare `type` yields an empty text and no error.
        cmd.text = UnescapeTyped(RestAfterWord(line));
        return {};
    }
    if (op == "wait") {
        cmd.op = ScriptOp::Wait;
        std::string e = ints(1, "wait MS");
        if (e.empty() && cmd.a < 0) e = "wait attend un nombre positif ou nul";
        return e;
    }
    if (op == "screenshot" || op == "dump" || op == "save" || op == "open" || op == "drop") {
        cmd.op = op == "dump"   ? ScriptOp::Dump
                 : op == "save" ? ScriptOp::Save
                 : op == "open" ? ScriptOp::Open
                 : op == "drop" ? ScriptOp::Drop
                                : ScriptOp::Screenshot;
        // The path keeps inner spaces and stays in the script's UTF-8.
        cmd.path = Trim(RestAfterWord(line));
        if (cmd.path.empty()) return "usage : " + op + " FICHIER";
        return {};
    }
    if (op == "quit") {
        cmd.op = ScriptOp::Quit;
        return argc == 0 ? std::string() : std::string("usage : quit");
    }
    // Names the word as written, not lowercased.
    return "commande inconnue : " + w[0];
}

}  // namespace

bool KeyFromName(const std::string& name, int32_t& key, wchar_t& typed) {
    const std::string lower = Lower(name);
    for (const NamedKey& k : kNamedKeys) {
        if (lower == k.name) {
            key = k.key;
            typed = k.typed;
            return true;
        }
    }
    // Named keys are tried first. A single letter then gives its uppercase value as the key and
    // types the letter as written: "a" gives key 'A' and types 'a'.
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        key = std::toupper(static_cast<unsigned char>(name[0]));
        typed = static_cast<wchar_t>(name[0]);
        return true;
    }
    return false;
}

bool ParseScript(std::istream& src, std::vector<ScriptCommand>& out, ScriptError& error) {
    std::string line;
    for (int32_t number = 1; std::getline(src, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();  // scripts written on Windows
        // Windows editors often put a byte-order mark in front of a UTF-8 text.
        if (number == 1 && line.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0) line.erase(0, kUtf8Bom.size());
        std::vector<std::string> words = Words(line);
        // A comment must begin the first word; a # later in a line belongs to the command.
        if (words.empty() || words[0][0] == '#') continue;
        ScriptCommand cmd;
        // Line numbers count every line read, blank and comment lines included, so messages point
        // at the file's real lines.
        cmd.line = number;
        std::string problem = ParseLine(line, words, cmd);
        if (!problem.empty()) {
            error = {number, problem};
            return false;
        }
        out.push_back(std::move(cmd));
    }
    return true;
}
