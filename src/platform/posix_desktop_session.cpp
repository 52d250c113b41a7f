/*
 * Forwards each session call to the free functions for the single instance and the file
 * association.
 */
#include "platform/posix_desktop_session.h"

#include "platform/association.h"
#include "platform/single_instance.h"

bool PosixDesktopSession::HandOver(const std::wstring& path, bool mayReceive) {
    return ClaimInstance(path, mayReceive) == InstanceRole::HandedOver;
}

// The :: selects the free function rather than this member of the same name.
void PosixDesktopSession::PollHandOvers(HandOverOpener open) { ::PollHandOvers(open); }

void PosixDesktopSession::Release() { ReleaseInstance(); }

void PosixDesktopSession::RenewAssociation() { AssociateGvl(); }

void PosixDesktopSession::CheckAssociation() { CheckGvlAssociation(); }
