// The desktop session of Windows: the single instance through the host window's
// class and a data-copy message (handover_payload.h), and the ".gvl" association
// in the current user's registry (HKEY_CURRENT_USER\Software\Classes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/desktop_session.h"

// The host window's class, by which a second start finds the running copy.
constexpr wchar_t kWindowClass[] = L"Gravilune";
// Where the installer records the folder it installed the program into; a copy run
// from there leaves the installer's association alone.
constexpr wchar_t kInstallKey[] = L"Software\\Gravilune";
constexpr wchar_t kInstallDirValue[] = L"InstallDir";

class WinDesktopSession : public DesktopSession {
public:
    // Sends the path to the window of class kWindowClass, when there is one, and
    // waits until it has opened it. `mayReceive` is not needed: the host window receives.
    bool HandOver(const std::wstring& path, bool mayReceive) override;
    void PollHandOvers(HandOverOpener open) override;
    void RenewAssociation() override;
    void CheckAssociation() override;

    // A data-copy message reached the host window: a well-formed hand-over is kept
    // for the next PollHandOvers, anything else is ignored. True when kept.
    bool Receive(uint64_t tag, const void* data, size_t bytes);

private:
    std::vector<std::wstring> received_;
};

// --- parts, exposed for the Windows program's checks ---

// The four registry keys and their default values for the executable at exePath.
struct RegistryDefault {
    std::wstring key, value;
};
std::vector<RegistryDefault> GvlAssociationKeys(const std::wstring& exePath);
// This executable's full path, in the system's form (backslashes).
std::wstring ExecutablePath();
// The running program is the copy the installer put in its recorded folder.
bool IsInstalledCopy();
