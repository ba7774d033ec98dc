// The plan search against the literal one on the headline, realistic and adversarial tables.
// Run: cmake --build build-rel --target slivra_bench && build-rel/bench/slivra_bench
//
// Where the literal search would run for minutes or longer it runs on a capped copy of the
// table (every count cut to a cap) and the counter literal_est_s gives its time scaled up by
// the number of combinations: an estimate of the full literal run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/SearchWithinTime.h"
#include "calc/number/Arithmetic.h"
#include "calc/number/NumberText.h"
#include "calc/search/PlanSearch.h"
#include "calc/table/Normalisation.h"
#include "tests/support/PlanSearchTableInput.h"

namespace slivra {
namespace {

struct Table {
    const char* Name;
    std::int32_t G, W;
    std::vector<const char*> Widths;
    std::vector<std::int32_t> Counts;  // theoretical counts
};

// The search input as the calculation builds it.
PlanSearchInput MakeInput(const Table& table) {
    return TableInput(table.G, table.W, table.Widths, table.Counts);
}

Table Realistic(const char* name, std::vector<const char*> widths,
                const std::vector<int>& weights) {
    Table table{name, 10000, 1250, std::move(widths), {}};
    for (std::size_t i = 0; i < table.Widths.size(); ++i) {
        table.Counts.push_back(
            TheoreticalCount(weights[i], table.W, ParseNumberText(table.Widths[i]), table.G));
    }
    return table;
}

void Fast(benchmark::State& state, const Table& table) {
    const PlanSearchInput input = MakeInput(table);
    SearchCost cost;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SearchPlans(input, {}, cost));
    }
    state.counters["combinations"] = Combinations(input);
    state.counters["units"] = static_cast<double>(cost.Units);
    state.counters["offers"] = static_cast<double>(cost.Offers);
}

void Literal(benchmark::State& state, const Table& table) {
    const PlanSearchInput input = MakeInput(table);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LiteralPlanSearch(input));
    }
}

// The literal search on the table with every count cut to `cap`, scaled to the full table.
void LiteralCapped(benchmark::State& state, const Table& table, std::int32_t cap) {
    const PlanSearchInput full = MakeInput(table);
    PlanSearchInput capped = full;
    for (int i = 0; i < capped.RowCount; ++i) {
        capped.Counts[i] = std::min(capped.Counts[i], cap);
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(LiteralPlanSearch(capped));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["literal_est_s"] = seconds / static_cast<double>(state.iterations()) *
                                      Combinations(full) / Combinations(capped);
}

const std::vector<Table>& Headline() {
    static const std::vector<Table> tables = {
        {"Headline_5x40", 510, 305, {"1", "1.5", "1", "2", "1.25"}, {40, 40, 40, 40, 40}},
        {"Headline_5x40_straddling",
         510,
         305,
         {"1.5", "2.25", "1.5", "3", "1.75"},
         {40, 40, 40, 40, 40}},
    };
    return tables;
}

const std::vector<Table>& RealisticOrders() {
    static const std::vector<Table> tables = {
        Realistic("Realistic_1250", {"35", "62.5", "110", "145", "280"},
                  {4000, 6000, 5000, 7000, 8000}),
        Realistic("Realistic_1250_decimals", {"32.5", "48.3", "96.7", "152.25", "210"},
                  {3000, 4500, 6000, 8000, 9000}),
        Realistic("Realistic_1250_narrow", {"30", "41.5", "55", "72.8", "300"},
                  {3500, 5000, 5000, 6000, 9000}),
    };
    return tables;
}

struct Adversarial {
    Table Rows;
    std::int32_t Cap;  // the literal search's cap
};

// Five widths with ten decimals each.
const std::vector<const char*> kManyDigits = {"0.3183098862", "0.2718281828", "0.4142135624",
                                              "0.5772156649", "0.6931471806"};

const std::vector<Adversarial>& AdversarialTables() {
    static const std::vector<Adversarial> tables = {
        {{"Narrow_ties_5x1000",
          510,
          305,
          {"1", "1", "1", "1", "1"},
          {1000, 1000, 1000, 1000, 1000}},
         16},
        {{"Narrow_halves_5x1000",
          510,
          305,
          {"0.5", "1", "1.5", "0.25", "0.75"},
          {1000, 1000, 1000, 1000, 1000}},
         16},
        {{"Thousands_realistic",
          10000,
          1250,
          {"0.3", "0.45", "0.7", "1.1", "0.25"},
          {1000, 1000, 1000, 1000, 1000}},
         16},
        {{"Zero_width_rows",
          510,
          305,
          {"0", "1.5", "0", "2.5", "0"},
          {1000, 1000, 1000, 1000, 1000}},
         16},
        {{"Counts_at_the_top",
          510,
          305,
          {"0.01", "0.02", "0.015", "0.025", "0.03"},
          {2147483647, 2147483647, 2147483647, 2147483647, 2147483647}},
         16},
        // The hard class: widths with many significant digits on a coil they straddle, so
        // that sums come arbitrarily close to the usable width. On the 305 coil the best
        // ratio's text rounds down and floods of distinct ratios with one text change slots
        // 2 to 5; on the 306 coil it rounds up and only new maxima change the ranking.
        {{"Many_digits_5x150_text_down", 510, 305, kManyDigits, {150, 150, 150, 150, 150}}, 16},
        {{"Many_digits_5x150_text_up", 510, 306, kManyDigits, {150, 150, 150, 150, 150}}, 16},
        {{"Many_digits_5x200_text_up", 510, 306, kManyDigits, {200, 200, 200, 200, 200}}, 16},
        {{"Many_digits_5x300_text_up", 510, 306, kManyDigits, {300, 300, 300, 300, 300}}, 16},
    };
    return tables;
}

// The hard tables: ten-decimal widths at 200, 500 and 1000 strips a row on the coil where the
// best text rounds up (306) and where it rounds down (305), and rows of width 0.1 weighing
// 1000 on the start coil, 5981 strips each.
const std::vector<Adversarial>& HardTables() {
    static const std::vector<Adversarial> tables = [] {
        std::vector<Adversarial> list;
        static const char* const kUp[] = {"Hard_digits_5x200_text_up", "Hard_digits_5x500_text_up",
                                          "Hard_digits_5x1000_text_up"};
        static const char* const kDown[] = {"Hard_digits_5x200_text_down",
                                            "Hard_digits_5x500_text_down",
                                            "Hard_digits_5x1000_text_down"};
        const std::int32_t counts[] = {200, 500, 1000};
        for (int i = 0; i < 3; ++i) {
            const std::vector<std::int32_t> row(5, counts[i]);
            list.push_back({{kUp[i], 510, 306, kManyDigits, row}, 12});
            list.push_back({{kDown[i], 510, 305, kManyDigits, row}, 12});
        }
        static const char* const kTenths[] = {"Hard_tenths_3x5981", "Hard_tenths_4x5981",
                                              "Hard_tenths_5x5981"};
        for (int rows = 3; rows <= 5; ++rows) {
            const std::vector<const char*> widths(rows, "0.1");
            const std::vector<std::int32_t> row(rows, 5981);
            list.push_back({{kTenths[rows - 3], 510, 305, widths, row},
                            rows == 3 ? 200 : (rows == 4 ? 50 : 25)});
        }
        return list;
    }();
    return tables;
}

// Other tables built to be hard at 1000 strips a row: other digit counts, coils and masters,
// and widths that mix short and long decimals (whole families of combinations share a total).
const std::vector<Table>& ConstructedTables() {
    static const std::vector<const char*> kNineDigits = {
        "0.318309886", "0.271828183", "0.414213562", "0.577215665", "0.693147181"};
    static const std::vector<const char*> kFifteenDigits = {
        "0.318309886183791", "0.271828182845905", "0.414213562373095", "0.577215664901533",
        "0.693147180559945"};
    static const std::vector<const char*> kMixed = {"0.1", "0.3183098862", "0.25", "0.7",
                                                    "0.4142135624"};
    const std::vector<std::int32_t> row(5, 1000);
    static const std::vector<Table> tables = {
        {"Built_digits_5x1000_on_303", 510, 303, kManyDigits, row},
        {"Built_digits_5x1000_G997_on_306", 997, 306, kManyDigits, row},
        {"Built_nine_digits_5x1000_on_305", 510, 305, kNineDigits, row},
        {"Built_nine_digits_5x1000_on_306", 510, 306, kNineDigits, row},
        {"Built_fifteen_digits_5x1000_on_305", 510, 305, kFifteenDigits, row},
        {"Built_fifteen_digits_5x1000_on_306", 510, 306, kFifteenDigits, row},
        {"Built_mixed_decimals_5x1000_on_305", 510, 305, kMixed, row},
        {"Built_mixed_decimals_5x1000_on_306", 510, 306, kMixed, row},
        {"Built_tenths_5x1000_on_305", 510, 305, {"0.1", "0.1", "0.1", "0.1", "0.1"}, row},
        // The best ratio just above the midpoint 0.99375 of two texts.
        {"Built_digits_5x300_on_320", 510, 320, kManyDigits, {300, 300, 300, 300, 300}},
        {"Built_digits_5x1000_on_320", 510, 320, kManyDigits, row},
        // New bests that all keep BestRatio at the double just below 0.995.
        {"Built_digits_5x300_G777_on_400", 777, 400, kManyDigits, {300, 300, 300, 300, 300}},
        {"Built_digits_5x1000_G777_on_400", 777, 400, kManyDigits, row},
    };
    return tables;
}

// Tables where many combinations share each total, read by counting the totals, with their
// generated families: widths on one binary grid, equal rows with one other row, tiny widths with
// huge counts, short decimals on three or four rows.
const std::vector<Table>& CountedTables() {
    static const std::vector<const char*> kBinary = {"1", "0.25", "0.5", "3.125", "1.25"};
    static const std::vector<const char*> kEqual = {"10.73", "0.35", "0.35", "0.35"};
    static const std::vector<const char*> kTiny = {"0.001", "0.0007"};
    static const std::vector<const char*> kMixed = {"0.1", "0.3183098862", "0.25", "0.7",
                                                    "0.4142135624"};
    static const std::vector<const char*> kMixedOneOne = {"0.1", "1.1", "0.25", "0.7",
                                                          "0.4142135624"};
    static const std::vector<Table> tables = {
        {"Counted_binary_grid_on_305", 510, 305, kBinary, {100, 311, 283, 38, 82}},
        {"Counted_binary_grid_on_306", 510, 306, kBinary, {100, 311, 283, 38, 82}},
        {"Counted_binary_grid_x3_on_1250", 7300, 1250, kBinary, {300, 933, 849, 114, 246}},
        {"Counted_binary_grid_5x5000_on_1250", 7300, 1250, kBinary, {5000, 5000, 5000, 5000, 5000}},
        {"Counted_equal_rows_2220_on_1250", 7300, 1250, kEqual, {2220, 2220, 2220, 2220}},
        {"Counted_equal_rows_2220_on_1251", 7300, 1251, kEqual, {2220, 2220, 2220, 2220}},
        {"Counted_equal_rows_5000_on_1250", 7300, 1250, kEqual, {5000, 5000, 5000, 5000}},
        {"Counted_equal_rows_of_0.2_5000_on_997",
         10000,
         997,
         {"7.5", "0.2", "0.2", "0.2"},
         {5000, 5000, 5000, 5000}},
        {"Counted_tiny_widths_on_1250", 7300, 1250, kTiny, {2000000000, 100000}},
        {"Counted_tiny_widths_on_1300", 7300, 1300, kTiny, {2000000000, 100000}},
        {"Counted_tiny_widths_three_rows_on_1250",
         7300,
         1250,
         {"0.001", "0.0007", "0.0005"},
         {2000000000, 100000, 100000}},
        {"Counted_short_decimals_3x5000_on_305",
         510,
         305,
         {"0.1", "0.25", "0.7"},
         {5000, 5000, 5000}},
        {"Counted_short_decimals_4x5000_on_305",
         510,
         305,
         {"0.1", "0.25", "0.7", "0.35"},
         {5000, 5000, 5000, 5000}},
        // Short decimals mixed with ten-digit widths: the short rows counted, the others listed
        // by the slab enumerator.
        {"Counted_mixed_5x1000_on_307", 510, 307, kMixed, {1000, 1000, 1000, 1000, 1000}},
        {"Counted_mixed_5x1010_on_306", 510, 306, kMixed, {1010, 1010, 1010, 1010, 1010}},
        {"Counted_mixed_5x1050_on_305", 510, 305, kMixed, {1050, 1050, 1050, 1050, 1050}},
        {"Counted_mixed_5x2000_on_307", 510, 307, kMixed, {2000, 2000, 2000, 2000, 2000}},
        {"Counted_mixed_5x5000_on_305", 510, 305, kMixed, {5000, 5000, 5000, 5000, 5000}},
        {"Counted_mixed_5x5000_on_306", 510, 306, kMixed, {5000, 5000, 5000, 5000, 5000}},
        {"Counted_mixed_counts_at_the_top_on_307",
         510,
         307,
         kMixed,
         {2147483647, 2147483647, 2147483647, 2147483647, 2147483647}},
        {"Counted_mixed_with_1.1_on_304", 510, 304, kMixedOneOne, {977, 410, 496, 656, 712}},
        {"Counted_mixed_with_1.1_5x200_on_304", 510, 304, kMixedOneOne, {200, 200, 200, 200, 200}},
        {"Counted_mixed_with_1.1_5x300_on_304", 510, 304, kMixedOneOne, {300, 300, 300, 300, 300}},
        {"Counted_mixed_equal_rows_on_1250",
         7300,
         1250,
         {"10.73", "0.35", "0.3183098862", "0.35"},
         {2220, 2220, 2220, 2220}},
        // A very large master coil: 10^5 width units and counts the box clips to 10^6 a row.
        {"Counted_mixed_G2000000000_on_100000",
         2000000000,
         100000,
         {"0.1", "0.3183098862", "0.25", "0.7"},
         {2147483647, 2147483647, 2147483647, 2147483647}},
    };
    return tables;
}

// Short decimals mixed with many-digit widths, found by the hunt (slivra_search_hunt, the mixed
// and shortlong families), whose counted or top reading lists the long rows with the slab
// enumerator at millions of units.
const std::vector<Table>& SlabTables() {
    static const std::vector<Table> tables = {
        {"Slab_mixed_on_392",
         510,
         392,
         {"0.1", "0.7476557584", "0.1", "0.3375087609"},
         {3634, 1401, 2162, 3487}},
        {"Slab_mixed_on_407",
         510,
         407,
         {"1.1", "0.3270811659", "0.695997617", "0.35", "0.2"},
         {3053, 2977, 1533, 4253, 4823}},
        {"Slab_mixed_on_352",
         510,
         352,
         {"0.25", "0.3045029741", "0.5708730827", "0.344846712", "0.7"},
         {2153, 2003, 1909, 3899, 3614}},
        {"Slab_mixed_on_293",
         510,
         293,
         {"0.45", "0.334291542", "0.3362245548", "0.6775652172", "0.4272656966"},
         {2561, 4188, 4359, 3736, 4895}},
        {"Slab_mixed_on_813",
         510,
         813,
         {"0.2", "0.3", "0.3385872342", "0.6127760885", "0.3535709973"},
         {4962, 2738, 3468, 2772, 4291}},
        {"Slab_shortlong_on_373",
         510,
         373,
         {"0.3", "0.5", "0.668700123", "0.68525", "0.2"},
         {3707, 3893, 3847, 4544, 4493}},
        {"Slab_shortlong_twelve_digits_on_373",
         510,
         373,
         {"0.45", "0.346013", "0.294326449108", "0.50481", "0.570089288933"},
         {1733, 4376, 4672, 3277, 2021}},
        // The short rows in full (0.2 and 0.1) settle it, the more rows kept dense do not.
        {"Split_in_full_first_on_355",
         510,
         355,
         {"0.2", "0.72305", "0.27487", "0.1", "0.2246996"},
         {4972, 3382, 2916, 1007, 3015}},
        {"Slab_shortlong_on_414",
         510,
         414,
         {"0.5", "0.594976337", "0.7", "0.23472", "0.33849115"},
         {3391, 2761, 4897, 4414, 3537}},
        {"Slab_shortlong_on_953",
         510,
         953,
         {"0.45", "0.78741875", "0.509400608921", "0.20694143952", "0.2"},
         {3480, 2957, 2073, 4278, 3306}},
        {"Slab_shortlong_on_1145",
         510,
         1145,
         {"1.1", "0.5499268154", "0.25", "0.52066888", "0.468165488583"},
         {3995, 2644, 2377, 1212, 4300}},
        {"Slab_shortlong_on_316", 510, 316, {"1.1", "0.66392", "0.77064857"}, {1813, 4163, 1641}},
        {"Slab_shortlong_on_317",
         510,
         317,
         {"0.25", "0.54956263", "0.7124073", "0.787432454401", "0.5"},
         {1421, 3502, 2641, 3376, 2935}},
        {"Slab_shortlong_on_286",
         510,
         286,
         {"0.1", "0.72704", "1.5", "0.2391295043"},
         {3491, 4442, 2621, 4852}},
    };
    return tables;
}

// Very large master coils, every count 2147483647 on 2000000000 / W: 10 W strips of 0.1 fit a
// row, 1 to 10 million. From 1.4 million on, the short rows' tables in full would pass 2^24
// totals; they are kept dense (DENSE-TOTALS).
const std::vector<Table>& HugeCoilTables() {
    static const std::vector<Table> tables = [] {
        const std::vector<std::vector<const char*>> mixes = {
            {"0.1", "0.3183098862", "0.25", "0.7", "0.4142135624"},
            {"0.25", "0.2718281828", "0.1", "0.3183098862", "0.75"},
            {"0.3183098862", "0.2718281828", "0.1", "0.7", "0.4142135624"},
        };
        static const char* const kNames[] = {
            "HugeCoil_mixed_on_100000",      "HugeCoil_mixed_on_140000",
            "HugeCoil_mixed_on_200000",      "HugeCoil_mixed_on_500000",
            "HugeCoil_mixed_on_1000000",     "HugeCoil_mixed_0.75_on_100000",
            "HugeCoil_mixed_0.75_on_140000", "HugeCoil_mixed_0.75_on_200000",
            "HugeCoil_mixed_0.75_on_500000", "HugeCoil_mixed_0.75_on_1000000",
            "HugeCoil_two_short_on_100000",  "HugeCoil_two_short_on_140000",
            "HugeCoil_two_short_on_200000",  "HugeCoil_two_short_on_500000",
            "HugeCoil_two_short_on_1000000",
        };
        const std::int32_t masterWidths[] = {100000, 140000, 200000, 500000, 1000000};
        std::vector<Table> list;
        for (std::size_t m = 0; m < mixes.size(); ++m) {
            for (std::size_t i = 0; i < std::size(masterWidths); ++i) {
                list.push_back({kNames[m * std::size(masterWidths) + i], 2000000000,
                                masterWidths[i], mixes[m],
                                std::vector<std::int32_t>(mixes[m].size(), 2147483647)});
            }
        }
        // One many-digit width beside three or four short ones: the counted reading lists it
        // with the slab enumerator beside the short rows' total.
        const std::int32_t each = 2147483647;
        list.push_back({"HugeCoil_one_long_on_110000",
                        2000000000,
                        110000,
                        {"0.1", "0.3183098862", "0.25", "0.7"},
                        std::vector<std::int32_t>(4, each)});
        list.push_back({"HugeCoil_one_long_0.35_on_1000000",
                        2000000000,
                        1000000,
                        {"0.1", "0.3183098862", "0.25", "0.7", "0.35"},
                        std::vector<std::int32_t>(5, each)});
        list.push_back({"HugeCoil_one_long_1.1_on_100000",
                        2000000000,
                        100000,
                        {"0.1", "0.3183098862", "0.25", "0.7", "1.1"},
                        std::vector<std::int32_t>(5, each)});
        list.push_back({"HugeCoil_one_long_1.1_on_1000000",
                        2000000000,
                        1000000,
                        {"0.1", "0.3183098862", "0.25", "0.7", "1.1"},
                        std::vector<std::int32_t>(5, each)});
        return list;
    }();
    return tables;
}

// Crowded tops that the last five new bests do not settle (the best text held by the last new
// best alone, the last new bests of different texts, or a highest total whose combinations
// weigh two doubles), walked change by change over the counted totals; found by the hunt
// (slivra_search_hunt), with generated families of the kind: equal rows with one other row
// and binary widths at 1000 to 5000 strips a row.
const std::vector<Table>& CrowdedTables() {
    static const std::vector<Table> tables = [] {
        std::vector<Table> list = {
            {"Crowded_equal_rows_on_523",
             510,
             523,
             {"10.73", "0.3", "0.3", "0.3"},
             {945, 755, 877, 933}},
            {"Crowded_binary_on_344",
             510,
             344,
             {"3.125", "0.75", "0.5", "0.25", "1"},
             {4247, 4046, 2847, 3846, 3684}},
            {"Crowded_binary_on_315",
             510,
             315,
             {"0.25", "1", "1.5", "0.5", "1.5"},
             {3806, 1404, 2918, 2476, 4139}},
            {"Crowded_equal_rows_of_0.2_on_288",
             7300,
             288,
             {"10.19", "0.2", "0.2", "0.2"},
             {1338, 4346, 4346, 4346}},
            {"Crowded_equal_rows_two_weights_on_418",
             7300,
             418,
             {"8.22", "0.4", "0.4", "0.4"},
             {3714, 2007, 2007, 2007}},
            {"Crowded_mixed_on_354",
             510,
             354,
             {"1.1", "0.35", "0.4965422489", "1.1", "0.75"},
             {3064, 2774, 2089, 1853, 3526}},
            {"Crowded_tiny_on_354", 7300, 354, {"0.0002", "0.0004"}, {1458160963, 188745}},
            {"Crowded_tiny_two_weights_on_386",
             7300,
             386,
             {"0.0005", "0.0009"},
             {203733447, 158784}},
            {"Crowded_tiny_two_weights_on_381",
             7300,
             381,
             {"0.0001", "0.0009"},
             {853458175, 138885}},
            // The highest fitting total's bounds straddle two doubles by SUM-SLACK, not by
            // SUM-BINADE: found by the hunt.
            {"Crowded_equal_rows_two_weights_on_391",
             510,
             391,
             {"5.32", "0.3", "0.3", "0.3", "0.3"},
             {4213, 2144, 2144, 2144, 2144}},
        };
        // The generated families: the first two tables at 1000, 2000 and 5000 strips a row.
        static const char* const kNames[] = {
            "Crowded_equal_rows_on_523_at_1000", "Crowded_equal_rows_on_523_at_2000",
            "Crowded_equal_rows_on_523_at_5000", "Crowded_binary_on_344_at_1000",
            "Crowded_binary_on_344_at_2000",     "Crowded_binary_on_344_at_5000"};
        const std::int32_t strips[] = {1000, 2000, 5000};
        for (int family = 0; family < 2; ++family) {
            for (int i = 0; i < 3; ++i) {
                Table table = list[family];
                table.Name = kNames[3 * family + i];
                table.Counts.assign(table.Widths.size(), strips[i]);
                list.push_back(table);
            }
        }
        return list;
    }();
    return tables;
}

// Tables the search does not settle quickly, found by the hunt: the highest fitting total's
// combinations may weigh two doubles by every bound of the sum's rounding, the heavier rarely or
// never, and the walk, checking them one at a time, gives up; the pruned search then walks the
// crowded top.
const std::vector<Table>& KnownSlowTables() {
    static const std::vector<Table> tables = {
        {"Slow_short_decimals_two_weights_on_373",
         510,
         373,
         {"0.1", "0.1", "0.25", "0.75", "0.6"},
         {2047, 2084, 1797, 1904, 1403}},
    };
    return tables;
}

// The search stopped after `seconds` of wall time: the counter `ended` is 1 where it ended
// before, `cpu_s` its CPU seconds until then.
void WithinSeconds(benchmark::State& state, const Table& table, double seconds) {
    const PlanSearchInput input = MakeInput(table);
    bool ended = false;
    double cpu = 0;
    for (auto _ : state) {
        ended = WithinTime(seconds, cpu, [&](const SearchControl& control) {
                    return SearchPlans(input, control);
                }).has_value();
    }
    state.counters["ended"] = ended ? 1 : 0;
    state.counters["cpu_s"] = cpu;
}

int Register() {
    for (const Table& table : Headline()) {
        benchmark::RegisterBenchmark((std::string("Fast/") + table.Name).c_str(), Fast, table)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Literal/") + table.Name).c_str(), Literal, table)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    for (const Table& table : RealisticOrders()) {
        benchmark::RegisterBenchmark((std::string("Fast/") + table.Name).c_str(), Fast, table)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Literal/") + table.Name).c_str(), Literal, table)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Adversarial& entry : HardTables()) {
        benchmark::RegisterBenchmark((std::string("Fast/") + entry.Rows.Name).c_str(), Fast,
                                     entry.Rows)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("LiteralCapped/") + entry.Rows.Name).c_str(),
                                     LiteralCapped, entry.Rows, entry.Cap)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    for (const Table& table : ConstructedTables()) {
        benchmark::RegisterBenchmark((std::string("Fast/") + table.Name).c_str(), Fast, table)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Table& table : CountedTables()) {
        benchmark::RegisterBenchmark((std::string("Fast/") + table.Name).c_str(), Fast, table)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Table& table : SlabTables()) {
        benchmark::RegisterBenchmark((std::string("Fast/") + table.Name).c_str(), Fast, table)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Table& table : HugeCoilTables()) {
        benchmark::RegisterBenchmark((std::string("Fast/") + table.Name).c_str(), Fast, table)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Table& table : CrowdedTables()) {
        benchmark::RegisterBenchmark((std::string("Fast/") + table.Name).c_str(), Fast, table)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Table& table : KnownSlowTables()) {
        benchmark::RegisterBenchmark((std::string("Within10s/") + table.Name).c_str(),
                                     WithinSeconds, table, 10.0)
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
    }
    for (const Adversarial& entry : AdversarialTables()) {
        benchmark::RegisterBenchmark((std::string("Fast/") + entry.Rows.Name).c_str(), Fast,
                                     entry.Rows)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("LiteralCapped/") + entry.Rows.Name).c_str(),
                                     LiteralCapped, entry.Rows, entry.Cap)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return 0;
}

const int kRegistered = Register();

}  // namespace
}  // namespace slivra
