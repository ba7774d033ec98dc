#include "tablefile/ReplacingTextFile.h"

#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string_view>

#include "calc/number/Errors.h"
#include "tablefile/HostFile.h"
#include "tablefile/InOutErrorCode.h"

namespace slivra {

namespace {

// The names of new files that have a name while written: ".~slivra-" + the saving process's
// number + "-" + 8 of [0-9a-z] + ".tmp", as ".~slivra-4242-k3v9x0qa.tmp".
constexpr std::string_view kTemporaryPrefix = ".~slivra-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kRandomLength = 8;

// The process number in a name of that form; nothing for any other name.
std::optional<unsigned long> TemporaryNameProcess(std::string_view name) {
    if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
        return std::nullopt;
    }
    name.remove_prefix(kTemporaryPrefix.size());
    name.remove_suffix(kTemporarySuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash > 10 ||
        name.size() - dash - 1 != kRandomLength) {
        return std::nullopt;
    }
    std::uint64_t process = 0;
    for (const char c : name.substr(0, dash)) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        process = process * 10 + static_cast<std::uint64_t>(c - '0');
    }
    if (process > std::numeric_limits<unsigned long>::max()) {
        return std::nullopt;
    }
    for (const char c : name.substr(dash + 1)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) {
            return std::nullopt;
        }
    }
    return static_cast<unsigned long>(process);
}

// A file that a save of this program made and left behind: named as this program names its
// new files, by a process that no longer runs (a killed save) or by this one (whose saves
// still writing hold their files locked), and not the target itself, which may be a table the
// user saved under such a name. A file of any other name is the user's, whatever it looks like.
bool IsStaleTemporary(const std::string& name, const std::string& targetName) {
    const std::optional<unsigned long> process = TemporaryNameProcess(name);
    return process && name != targetName &&
           (*process == CurrentProcessId() || !ProcessIsRunning(*process));
}

std::string TemporaryName(const std::string& folder, std::mt19937& random) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name =
        folder + "/" + std::string(kTemporaryPrefix) + std::to_string(CurrentProcessId()) + "-";
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        name += kDigits[random() % (sizeof kDigits - 1)];
    }
    return name + std::string(kTemporarySuffix);
}

std::mt19937& Random() {
    static std::mt19937 random(std::random_device{}());
    return random;
}

constexpr int kNameAttempts = 100;

// A new file under a temporary name in the folder; name is set to that name.
HostFile CreateNamed(const std::string& folder, std::string& name) {
    for (int attempt = 0;; ++attempt) {
        name = TemporaryName(folder, Random());
        if (std::optional<HostFile> file =
                HostFile::OpenForWriting(name, HostFile::Creation::New)) {
            return std::move(*file);
        }
        if (attempt == kNameAttempts - 1) {
            ThrowInOutError(EEXIST, name);
        }
    }
}

}  // namespace

ReplacingTextFile::ReplacingTextFile(const std::string& target) : m_target(FinalTarget(target)) {
    const std::optional<ReplacedFile> existing = ExistingRegularTarget(m_target);
    if (existing) {
        CheckTargetWritable(m_target);
    }
    const std::string folder = FolderOf(m_target);
    const std::string targetName = m_target.substr(m_target.find_last_of("/\\") + 1);
    RemoveStaleTemporaries(folder, [&targetName](const std::string& name) {
        return IsStaleTemporary(name, targetName);
    });
    if (std::optional<HostFile> unnamed = HostFile::CreateUnnamed(folder, m_target)) {
        m_writer = std::make_unique<TextFileWriter>(std::move(*unnamed), m_target);
    } else {
        try {
            HostFile named = CreateNamed(folder, m_temporary);
            m_writer = std::make_unique<TextFileWriter>(std::move(named), m_temporary);
        } catch (...) {
            m_temporary.clear();  // no file of that name was made
            throw;
        }
    }
    // Marks the new file as in use for RemoveStaleTemporaries until it is in place.
    m_writer->File().LockForSave();
    if (existing) {
        m_writer->File().TakeOver(*existing);
    }
}

ReplacingTextFile::~ReplacingTextFile() {
    m_writer.reset();
    if (!m_replaced && !m_temporary.empty()) {
        RemoveQuietly(m_temporary);
    }
}

void ReplacingTextFile::WriteLine(std::string_view line) { m_writer->WriteLine(line); }

void ReplacingTextFile::Write(std::string_view bytes) { m_writer->Write(bytes); }

void ReplacingTextFile::Close() {
    m_writer->Sync();
    if (m_temporary.empty()) {
        const std::string folder = FolderOf(m_target);
        for (int attempt = 0;; ++attempt) {
            const std::string name = TemporaryName(folder, Random());
            if (m_writer->File().LinkAs(name)) {
                m_temporary = name;
                break;
            }
            if (attempt == kNameAttempts - 1) {
                ThrowInOutError(EEXIST, name);
            }
        }
    }
    ReplaceTarget(m_writer->File(), m_temporary, m_target);
    m_replaced = true;
}

}  // namespace slivra
