#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plan/Job.h"

namespace slivra {

// A CSV file's bytes as UTF-8 text: bytes that are UTF-8 as they are (a byte order mark
// dropped), any others read as GB18030 (of which code page 936 is part), as spreadsheets on
// Chinese systems save them; bytes that are not GB18030 either become U+FFFD.
//   CsvText("\xBF\xED") -> "宽"     CsvText("宽") -> "宽"
std::string CsvText(std::string_view bytes);

// The files a stock plan is read from: a job file (JSON), and CSV files of stock and of orders
// that take the place of the job file's own lists. At least one of them is given; without a
// job file the line's limits are their defaults.
struct PlanJobFiles {
    std::optional<std::string> JobPath;
    std::optional<std::string> StockPath;
    std::optional<std::string> OrdersPath;
};

// Reads the job. Throws plan::JobError: "file" where a file cannot be read (naming it), and as
// the job file and CSV readers do.
plan::Job LoadPlanJob(const PlanJobFiles& files);

}  // namespace slivra
