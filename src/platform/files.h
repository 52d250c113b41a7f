// The few file-system operations the scene library needs. Paths are held as
// WidenPath gives them, so a name that is not UTF-8 reaches the disk unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Replaces the file at path by bytes so that, whatever happens (full disk, removed
// folder, crash), the path holds either the complete old contents or the complete
// new ones: the bytes go to a temporary file in the same folder, are flushed to
// disk, and only then renamed over the old file. A symbolic link is followed so
// that the file it names is replaced, not the link. A file the user may not write
// (read-only, or someone else's) is refused. True only when every step succeeded.
bool WriteFileAtomically(const std::wstring& path, const std::string& bytes);

// What WriteNewFile did.
enum class NewFile { Written, Taken, Failed };

// Writes bytes as a new file at path and never replaces one, not even one that appears
// while it writes: the bytes go to a temporary file in the same folder, are flushed to disk,
// and are then linked under path (where the file system has no links, path is first
// created empty and exclusively, then the temporary renamed over it). Taken when path
// exists (also a dangling link), Failed for any other failure; nothing is left behind.
NewFile WriteNewFile(const std::wstring& path, const std::string& bytes);

// Adds bytes at the end of an existing regular file, never creating one: a file
// removed or replaced by a folder meanwhile is refused. True when every byte was written.
bool AppendToFile(const std::wstring& path, const std::string& bytes);

// The most bytes a file name may take on disk, and the longest file name WriteFileAtomically
// and WriteNewFile can write, since their temporary's name is ".<name>.<pid>-<n>.tmp".
constexpr size_t kMaxFileNameBytes = 255;
constexpr size_t kTemporaryNameExtraBytes = 24;  // the dots, a 7-digit pid, the dash, a 10-digit n, ".tmp"
constexpr size_t kMaxWrittenNameBytes = kMaxFileNameBytes - kTemporaryNameExtraBytes;
// The bytes a file name takes on disk.
size_t FileNameBytes(const std::wstring& name);

// Opens a regular file for reading; null for anything else. A named pipe or a
// device given a ".gvl" name would otherwise block the program on its first read.
std::FILE* OpenRegularFile(const std::wstring& path);

// The whole of a regular file (OpenRegularFile), or its first maxBytes bytes; false when
// it cannot be opened or a read fails part-way, since half a file must not pass for the whole.
bool ReadRegularFile(const std::wstring& path, std::string& bytes, size_t maxBytes = SIZE_MAX);

// Creates one folder level; true when the folder exists afterwards.
bool MakeFolder(const std::wstring& path);
bool PathExists(const std::wstring& path);
// True when the file is gone afterwards, also when it was already gone.
bool RemoveFile(const std::wstring& path);

// Deletes the temporaries that WriteFileAtomically left in folder when its
// process was killed mid-way: its own hidden ".<name>.<pid>-<n>.tmp" files,
// owned by this user, whose writing process no longer runs.
void RemoveStaleTemporaries(const std::wstring& folder);

struct FolderEntry {
    std::wstring name;
    bool isFolder = false;
    uint64_t writeTime = 0;  // last modification, nanoseconds since 1970-01-01 UTC
};
// The entries of a folder (without "." and ".."), in no particular order;
// entries that vanish while being read are left out. Empty when the folder cannot be read.
std::vector<FolderEntry> ListFolder(const std::wstring& path);

// writeTime in the user's local time as "%02d/%02d/%04d %02d:%02d" (day, month, year, hour, minute).
std::wstring LocalDateText(uint64_t writeTime);
// The same time as "%04d-%02d-%02d %02dh%02dm%02d" (year, month, day, hour, minute, second),
// usable in a file name.
std::wstring LocalStampText(uint64_t time);
