// The desktop session of a POSIX desktop: the single-instance channel and the
// freedesktop.org file association.
#pragma once

#include "platform/desktop_session.h"

class PosixDesktopSession : public DesktopSession {
public:
    bool HandOver(const std::wstring& path, bool mayReceive) override;
    void PollHandOvers(HandOverOpener open) override;
    void Release() override;
    void RenewAssociation() override;
    void CheckAssociation() override;
};
