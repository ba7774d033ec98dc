/*
 * Gives file tests a scratch folder, whole-file reads and writes, and a way to compare errors as
 * text. A test usually makes a TempFolder, builds file paths with Path and passes them to
 * ReadBytes and WriteBytes. Those two throw std::runtime_error, which ErrorOf does not turn into
 * text, so a broken test setup is not mistaken for an expected error.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#include "calc/number/Errors.h"

namespace slivra::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::mt19937 random(std::random_device{}());
        for (int attempt = 0;; ++attempt) {
            const std::filesystem::path path =
                std::filesystem::temp_directory_path() / ("slivra-" + std::to_string(random()));
            std::error_code error;
            // create_directory returns false without an error when the folder already exists, so a
            // name in use leads to another random one. A folder is thus never shared with an
            // earlier run.
            if (std::filesystem::create_directory(path, error)) {
                m_path = path;
                return;
            }
            // A real error ends the loop at once; names already taken end it after 100 tries,
            // attempts 0 to 99.
            if (error || attempt == 99) {
                throw std::runtime_error("cannot create a temporary folder");
            }
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        // A test may have taken away the folder's write permission, which could block the removal
        // of its entries, so the owner's rights are added back first. Both calls take an
        // error_code because a destructor must not throw.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path(const std::string& name) const { return (m_path / name).string(); }
    std::string Folder() const { return m_path.string(); }

    // The names in the folder, to show that no temporary file is left behind.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

  private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::string& path) {
    // Binary mode keeps line ends as they are in the file, so tests can compare exact bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// The kind and message of the error that operation throws, or "" when it throws none:
//   "EConvertError: '1.2.3' is not a valid floating point value", "EInOutError 2: File not found"
inline std::string ErrorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const EInOutError& error) {
        return "EInOutError " + std::to_string(error.Code()) + ": " + error.what();
    } catch (const EConvertError& error) {
        return std::string("EConvertError: ") + error.what();
    } catch (const EZeroDivide& error) {
        return std::string("EZeroDivide: ") + error.what();
    } catch (const EInvalidOp& error) {
        return std::string("EInvalidOp: ") + error.what();
    } catch (const EOverflow& error) {
        return std::string("EOverflow: ") + error.what();
    }
    // Reached only when the operation threw nothing; an exception of a type not caught above
    // passes on to the test.
    return "";
}

}  // namespace slivra::test
