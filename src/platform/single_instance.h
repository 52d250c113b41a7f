// One running copy per user receives the scene files that later starts are
// given, so a double-click in the file manager opens the scene in the
// laboratory already on screen instead of starting another one.
//
// The channel is a Unix socket in a folder private to the user: XDG_RUNTIME_DIR
// when it is safe, else /tmp/gravilune-<uid>; its name carries the display
// (DISPLAY, else WAYLAND_DISPLAY), one running copy per display. A lock file beside it (flock)
// decides which copy is the running one, so simultaneous starts give exactly
// one, and the kernel releases it when that copy dies. A message is the tag
// "GVLOPEN1", the absolute path in UTF-8 and a zero byte; the running copy
// answers one byte once it has opened the file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop_session.h"  // HandOverOpener

// What a start should do after looking for the running copy.
enum class InstanceRole {
    Alone,       // no channel, or another copy receives: run side by side (see PollHandOvers)
    Receiver,    // this copy is the running one and receives hand-overs
    HandedOver,  // the path went to the running copy: exit with code 0
};

// A start with a path (empty: none) hands it to the running copy when there is
// one; otherwise, when mayReceive, this copy tries to become the running one.
// May wait a few seconds for a copy that is itself starting.
InstanceRole ClaimInstance(const std::wstring& path, bool mayReceive);

// The running copy, once per main-loop pass: accepts and reads what other copies
// send without ever blocking, opens each completed path with `open` and
// brings the program to the front. A copy that may receive but found another
// receiving looks now and then whether that one has ended, and takes over.
void PollHandOvers(HandOverOpener open);

// Closes the channel (removing the socket while still holding the lock) and gives up the lock.
void ReleaseInstance();

// --- parts, exposed for tests ---

// The folder that holds the channel, created when needed; empty when none is safe.
std::string InstanceFolder();
// A real folder (not a link) owned by this user that no one else may enter.
bool IsPrivateFolder(const std::string& path);
// The connected peer runs as this user.
bool PeerIsSameUser(int fd);
// A path as the running copy must see it: relative paths are made absolute
// against this process's working folder.
std::string AbsolutePath(const std::string& path);
