#include "platform/desktop_session.h"

namespace {
DesktopSession noDesktop;
DesktopSession* current = &noDesktop;
}  // namespace

DesktopSession& Desktop() { return *current; }

void SetDesktopSession(DesktopSession* session) { current = session ? session : &noDesktop; }
