// The table file loader against the model of the file written from the file's rules alone
// (TableFileLoadModel.h): any bytes must load to the model's table and fail with its error, at
// any size up to past the file layer's limit (TableFileFuzzInput.h).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "calc/number/DecimalSeparator.h"
#include "calc/number/Errors.h"
#include "tablefile/TableFile.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/fuzz/TableFileFuzzInput.h"
#include "tests/tablefile/TableFileLoadModel.h"
#include "tests/tablefile/TableFileTestSupport.h"

namespace slivra::fuzz {
namespace {

using test::MemoryTableWindow;

// The error's kind and whole message, or "" for none; anything but the load's own error kinds
// is a finding.
std::string ErrorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const EConvertError& error) {
        return "EConvertError " + error.Message();
    } catch (const EZeroDivide& error) {
        return "EZeroDivide " + error.Message();
    } catch (const EInvalidOp& error) {
        return "EInvalidOp " + error.Message();
    } catch (const EOverflow& error) {
        return "EOverflow " + error.Message();
    } catch (const EInOutError& error) {
        return "EInOutError " + error.Message();
    }
    return "";
}

void CheckLoad(const std::uint8_t* data, std::size_t size) {
    const std::string file =
        TableFileOfInput(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string_view bytes = file;
    // The file in memory, opened by its name as the loader opens any file.
    const int descriptor = ::memfd_create("table", MFD_CLOEXEC);
    Require(descriptor >= 0, "a file in memory can be made");
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        Require(count > 0, "the file in memory takes the bytes");
        written += static_cast<std::size_t>(count);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(descriptor);

    // The first bytes also choose the edit boxes' texts before the load.
    const char* const starts[] = {"510", "", "0", "1.5"};
    MemoryTableWindow loaded;
    loaded.FillDataCells();
    loaded.SetEditWeightText(starts[size > 0 ? data[0] % 4 : 0]);
    loaded.SetEditWidthText(starts[size > 1 ? data[1] % 4 : 0]);
    MemoryTableWindow modelled = loaded;

    const std::string loadError = ErrorOf([&] { LoadTableFile(loaded, path); });
    const std::string modelError = ErrorOf([&] { test::ModelLoad(modelled, bytes); });
    ::close(descriptor);
    Require(loadError == modelError, "the load fails as the model does");
    Require(loaded == modelled, "the load fills the table as the model does");
}

}  // namespace
}  // namespace slivra::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    slivra::SetDecimalSeparator('.');
    slivra::fuzz::CheckLoad(data, size);
    return 0;
}
