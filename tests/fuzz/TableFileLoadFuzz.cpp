// The table file loader against a model of the file written from the file's rules alone:
// lines end at LF, every CR is dropped, each line is decoded on its own by a converter of its
// own, the first comma splits a line. Any bytes must load to the model's table and fail with the
// model's error.
#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTarget.h"
#include "calc/DecimalSeparator.h"
#include "calc/Errors.h"
#include "calc/Normalisation.h"
#include "calc/NumberText.h"
#include "tablefile/TableFile.h"
#include "tests/tablefile/TableFileTestSupport.h"

namespace slivra::fuzz {
namespace {

using test::MemoryTableWindow;

// A line's text as Qt's own code page 936 converter gives it, one fresh converter per line;
// a lead byte at the line's end is invalid, as before any other byte that is no trail byte.
std::string ModelDecode(const std::string& bytes) {
    QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    Require(decoder.isValid(), "Qt has a code page 936 converter");
    QString text =
        decoder.decode(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())) + '\n');
    text.chop(1);
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

std::vector<std::string> ModelLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : bytes) {
        if (c == '\n') {
            lines.push_back(ModelDecode(line));
            line.clear();
        } else if (c != '\r') {
            line += c;
        }
    }
    if (!bytes.empty() && bytes.back() != '\n') {
        lines.push_back(ModelDecode(line));
    }
    return lines;
}

bool IsMissing(const std::string& text) { return text.empty() || text == "0"; }

void ModelLoad(MemoryTableWindow& window, std::string_view bytes) {
    for (int row = 1; row <= 5; ++row) {
        for (int col = 1; col <= 8; ++col) {
            window.SetCellText(col, row, "");
        }
    }
    const std::vector<std::string> lines = ModelLines(bytes);
    const std::string master = lines.empty() ? std::string() : lines.front();
    if (const std::size_t comma = master.find(','); comma != std::string::npos) {
        window.SetEditWeightText(master.substr(0, comma));
        window.SetEditWidthText(master.substr(comma + 1));
    }
    if (IsMissing(window.EditWeightText())) {
        window.SetEditWeightText("510");
    }
    if (IsMissing(window.EditWidthText())) {
        window.SetEditWidthText("305");
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int row = static_cast<int>(i);
        const std::size_t comma = lines[i].find(',');
        std::string width = comma == std::string::npos ? "" : lines[i].substr(0, comma);
        const std::string weight =
            comma == std::string::npos ? lines[i] : lines[i].substr(comma + 1);
        if (IsMissing(width)) {
            width = "10";
        }
        if (row <= 5) {
            window.SetCellText(1, row, width);
            window.SetCellText(2, row, weight);
        }
        const Extended weightValue = ParseNumberTextOr(weight, 0);
        const std::int32_t masterWidth = ParseIntText(window.EditWidthText());
        const std::int32_t masterWeight = ParseIntText(window.EditWeightText());
        const Extended widthValue = ParseNumberText(width);
        const std::int32_t count =
            TheoreticalCount(weightValue, masterWidth, widthValue, masterWeight);
        if (row <= 5) {
            window.SetCellText(3, row, IntText(count));
        }
    }
}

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
    }
    return "";
}

void CheckLoad(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The file in memory, opened by its name as the loader opens any file.
    const int file = ::memfd_create("table", MFD_CLOEXEC);
    Require(file >= 0, "a file in memory can be made");
    for (std::size_t written = 0; written < size;) {
        const ssize_t count = ::write(file, bytes.data() + written, size - written);
        Require(count > 0, "the file in memory takes the bytes");
        written += static_cast<std::size_t>(count);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(file);

    // The first bytes also choose the edit boxes' texts before the load.
    const char* const starts[] = {"510", "", "0", "1.5"};
    MemoryTableWindow loaded;
    loaded.FillDataCells();
    loaded.SetEditWeightText(starts[size > 0 ? data[0] % 4 : 0]);
    loaded.SetEditWidthText(starts[size > 1 ? data[1] % 4 : 0]);
    MemoryTableWindow modelled = loaded;

    const std::string loadError = ErrorOf([&] { LoadTableFile(loaded, path); });
    const std::string modelError = ErrorOf([&] { ModelLoad(modelled, bytes); });
    ::close(file);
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
