#pragma once

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "plan/Job.h"

namespace slivra::test {

// A cutting-stock instance of known optimum: a few ways (Templates) of cutting a coil of Width
// into pieces of a twentieth to a half of it that fill it exactly, coils cut by one of them at
// random until Pieces pieces are made, and the pieces' widths then asked for as strip counts
// (one coil size of 1 kg, twice the coils cut in stock, no trim, no knife limit). The optimum
// is the number of coils cut, since the pieces' total width is exactly that many coils. The
// tests and the benchmark share it.
struct PackedCuttingStock {
    unsigned Seed = 1;
    long Width = 1000;
    long Pieces = 120;
    long Templates = 4;
};

// The job, and the coils cut in coilsCut.
inline plan::Job PackedJob(const PackedCuttingStock& row, long& coilsCut) {
    std::mt19937 random(row.Seed);
    std::vector<std::vector<long>> templates;
    for (long k = 0; k < row.Templates; ++k) {
        std::vector<long> pieces;
        for (long left = row.Width; left > 0;) {
            long piece = std::uniform_int_distribution<long>(row.Width / 20, row.Width / 2)(random);
            piece = std::min({piece, left, row.Width / 2});
            if (left - piece < row.Width / 20) {
                piece = left;
            }
            pieces.push_back(piece);
            left -= piece;
        }
        templates.push_back(pieces);
    }
    std::map<long, long> pieces;
    coilsCut = 0;
    for (long made = 0; made < row.Pieces; ++coilsCut) {
        const auto& cut = templates[static_cast<std::size_t>(
            std::uniform_int_distribution<long>(0, row.Templates - 1)(random))];
        for (const long piece : cut) {
            ++pieces[piece];
            ++made;
        }
    }
    plan::Job job;
    job.Stock.push_back(plan::StockCoil{"", plan::Decimal::Whole(row.Width),
                                        plan::Decimal::Whole(1), coilsCut * 2, std::nullopt});
    job.Line.TrimMin = plan::Decimal{};
    for (const auto& [width, count] : pieces) {
        plan::Order order;
        order.Width = plan::Decimal::Whole(width);
        order.Kind = plan::DemandKind::Strips;
        order.Strips = count;
        job.Orders.push_back(order);
    }
    return job;
}

}  // namespace slivra::test
