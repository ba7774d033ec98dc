/*
 * Reads the files of a stock plan and puts one plan::Job together from them. Every file goes
 * through ReadBytes; the CSV files then pass through CsvText, which settles their encoding before
 * the readers see them. The job file is passed on as it is.
 */
#include "app/job/PlanJobFiles.h"

#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "plan/JobCsv.h"
#include "plan/JobError.h"
#include "plan/JobJson.h"
#include "plan/Utf8.h"
#include "tablefile/CodePage936.h"

namespace slivra {

namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in) {
        bytes << in.rdbuf();
    }
    // An empty file is no error: the copy then sets the fail bit of the output stream, while in
    // stays good, and the result is "".
    if (!in || in.bad()) {
        throw plan::JobError("file", "cannot read '" + path + "': " + std::strerror(errno));
    }
    return bytes.str();
}

}  // namespace

std::string CsvText(std::string_view bytes) {
    // Removed before the UTF-8 check, which the mark would pass, leaving it in front of the first
    // column's name.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    if (plan::IsUtf8(bytes)) {
        return std::string(bytes);
    }
    QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
    // Whether Qt knows GB18030 depends on how it was built; without it the program's own code page
    // 936 conversion takes over.
    if (!decoder.isValid()) {
        return FromCodePage936(bytes);
    }
    const QString text =
        decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return text.toStdString();
}

plan::Job LoadPlanJob(const PlanJobFiles& files) {
    plan::Job job;
    // The job file has to come first, since assigning it replaces the whole job, lists included.
    if (files.JobPath) {
        job = plan::ReadJobJson(ReadBytes(*files.JobPath));
    }
    if (files.StockPath) {
        job.Stock = plan::ReadStockCsv(CsvText(ReadBytes(*files.StockPath)));
    }
    if (files.OrdersPath) {
        job.Orders = plan::ReadOrdersCsv(CsvText(ReadBytes(*files.OrdersPath)));
    }
    return job;
}

}  // namespace slivra
