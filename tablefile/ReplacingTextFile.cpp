#include "tablefile/ReplacingTextFile.h"

#include <cerrno>
#include <optional>
#include <random>

#include "calc/number/Errors.h"
#include "tablefile/HostFile.h"
#include "tablefile/InOutErrorCode.h"

namespace slivra {

namespace {

// ".~" + 8 of [0-9a-z] + ".tmp": the names of new files that have a name while written.
bool IsTemporaryName(const std::string& name) {
    if (name.size() != 14 || name.substr(0, 2) != ".~" || name.substr(10) != ".tmp") {
        return false;
    }
    for (const char c : name.substr(2, 8)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) {
            return false;
        }
    }
    return true;
}

std::string TemporaryName(const std::string& folder, std::mt19937& random) {
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = folder + "/.~";
    for (int i = 0; i < 8; ++i) {
        name += kDigits[random() % (sizeof kDigits - 1)];
    }
    return name + ".tmp";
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
    RemoveStaleTemporaries(folder, IsTemporaryName);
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
