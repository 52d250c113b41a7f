// What a desktop session offers the program beyond its window: the copy already
// running, which receives the scene files later starts are given
// (single_instance.h), and the ".gvl" file association (association.h). The
// core reaches them only through Desktop(): the desktop program's entry point
// installs the POSIX session (posix_desktop_session.h), and a host without a
// desktop (the web page, the unit tests) keeps the default, which runs alone
// and associates nothing.
#pragma once

#include <string>

// What opens a handed-over path in the running copy (the application's OpenSceneFromPath).
using HandOverOpener = bool (*)(const std::wstring& path);

class DesktopSession {
public:
    virtual ~DesktopSession() = default;
    // True when `path` (empty: none) went to the copy already running and this start
    // should end; otherwise, when mayReceive, this copy may become the receiver.
    virtual bool HandOver(const std::wstring& /*path*/, bool /*mayReceive*/) { return false; }
    // Opens what other copies handed over since the last call; cheap enough for every frame.
    virtual void PollHandOvers(HandOverOpener /*open*/) {}
    // Gives the channel up before the program ends.
    virtual void Release() {}
    // Makes this program the handler of ".gvl" files again, after a scene was saved.
    virtual void RenewAssociation() {}
    // Start-up: registers again only when the desktop's handler is not this program.
    virtual void CheckAssociation() {}
};

DesktopSession& Desktop();
void SetDesktopSession(DesktopSession* session);  // nullptr restores the default
