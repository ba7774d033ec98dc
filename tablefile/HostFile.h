#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace slivra {

// The host system's file calls that the table file layer makes, in one place: POSIX calls
// (HostFilePosix.cpp) or the Windows API (HostFileWindows.cpp), chosen by the build. Paths are
// UTF-8. Every failure throws EInOutError with the code the user is shown (InOutErrorCode for
// an errno, WindowsInOutErrorCode for a Windows error), naming the path given for reports.

// What a file that is replaced passes on to the new one: on POSIX systems its owner, group
// and mode; on Windows nothing (the new file takes the folder's permissions, as any new file).
struct ReplacedFile {
    unsigned Owner = 0;
    unsigned Group = 0;
    unsigned Mode = 0;
};

// An open file: a descriptor or a handle, closed when the object is dropped.
class HostFile {
  public:
    enum class Creation {
        Truncate,  // creates the file, or empties it if it exists
        New,       // creates the file; fails if the name exists
    };

    // Opens an existing file for reading without waiting (a FIFO without a writer does not
    // block) and refuses what is not a regular file (a folder, FIFO, device or socket: 5).
    // Throws for a missing file 2, a missing folder 3, no permission 5.
    static HostFile OpenRegularForReading(const std::string& path);

    // Opens a file for writing; nullopt only for Creation::New on a name that exists. A new
    // file gets the mode 0666 less the umask. Throws for a missing folder 3, no permission 5.
    static std::optional<HostFile> OpenForWriting(const std::string& path, Creation creation);

    // A new file without a name in folder, or nullopt where the file system cannot make one
    // (always on Windows). Errors are reported for target.
    static std::optional<HostFile> CreateUnnamed(const std::string& folder,
                                                 const std::string& target);

    HostFile(HostFile&& other) noexcept;
    HostFile& operator=(HostFile&& other) = delete;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;
    ~HostFile();  // closes quietly

    // The file's size as the host reports it: a hint only, which may be 0 or out of date.
    std::uint64_t SizeHint(const std::string& path) const;

    // Up to size bytes read into buffer; 0 at the end of the file. A failed read throws
    // (EIO: 1117).
    std::size_t Read(char* buffer, std::size_t size, const std::string& path);

    // Some of the size bytes written, at least one; a write that takes nothing throws "Disk
    // full" (101), as does a full disk.
    std::size_t Write(const char* data, std::size_t size, const std::string& path);

    // Makes what was written durable. A device or pipe that cannot be synced is no failure.
    void Sync(const std::string& path);

    // Closes the file and reports a failure; afterwards the object holds no file.
    void Close(const std::string& path);

    // Marks the file as in use by a save until it is closed, so that RemoveStaleTemporaries
    // in another save leaves it alone. Best effort: a refusal is ignored.
    void LockForSave();

    // Passes the replaced file's owner, group and mode on where the host and the saving user
    // allow it; a refusal is ignored.
    void TakeOver(const ReplacedFile& replaced);

    // Gives a file made by CreateUnnamed the name; false, and no name, if the name exists.
    bool LinkAs(const std::string& name);

  private:
    explicit HostFile(std::intptr_t handle) : m_handle(handle) {}

    std::intptr_t m_handle;  // -1 for none
};

// The name a save writes: the target with its symbolic links followed, also where the last
// one names no file yet. On Windows the target itself.
std::string FinalTarget(const std::string& target);

// What an existing target passes on to its replacement, nullopt when there is no file of
// that name. Refuses a target that is not a regular file (a folder, FIFO, device or socket:
// 5), before anything is written, so it is never replaced.
std::optional<ReplacedFile> ExistingRegularTarget(const std::string& target);

// Fails as writing the existing target itself would fail (a read-only file, a file of another
// user: 5), so that replacing it does not get round its protection.
void CheckTargetWritable(const std::string& target);

// Removes the files in folder whose names pass isTemporary and that no save has locked (and,
// on POSIX systems, that the saving user owns). Failures are ignored.
void RemoveStaleTemporaries(const std::string& folder,
                            const std::function<bool(const std::string&)>& isTemporary);

// The running program's process number, and whether a process of that number runs now (false
// for 0 and for numbers the host never gives).
unsigned long CurrentProcessId();
bool ProcessIsRunning(unsigned long id);

// Puts the complete, synced file in place of target under target's name: renames temporary
// over target and makes the folder's entry durable, and closes the file. On Windows the file
// is closed first and moved with write-through. Throws when the rename or the folder's sync
// fails.
void ReplaceTarget(HostFile& file, const std::string& temporary, const std::string& target);

// Removes the file at path if it can; failures are ignored.
void RemoveQuietly(const std::string& path);

}  // namespace slivra
