// Stock planning on realistic jobs and on cutting-stock instances of known optimum, each with
// a time limit of one second: the time, the status and the gap to the proved bound. And how
// soon the planner ends after a stop request, the request made at given moments of the run.
// Run: scripts/bench-plan (it builds build-bench/bench/slivra_plan_bench optimised);
// scripts/bench-plan --benchmark_filter=Stop for the stops alone.
//
// Counters: gap_pct (the plan's gap to the lower bound, in per cent), optimal (1 where the
// plan is proved optimal), patterns, coils (used), and for the cutting-stock instances
// above_optimum (coils above the known optimum). For the stops the time is the mean time from
// the request to the planner's return, worst_ms the longest, ended_first the runs that ended
// before the request.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "plan/JobJson.h"
#include "plan/Planner.h"
#include "tests/support/PackedCuttingStock.h"

namespace slivra::plan {
namespace {

Decimal Mm(long tenths) { return Decimal{tenths * 100'000}; }

struct Realistic {
    const char* Name;
    unsigned Seed;
    int Orders;
    int Sizes;
    long MostStripsPerOrder;
};

// Coil sizes of the shop (1000 to 1524 mm, about 6.4 kg a mm of width), orders of 30.5 to
// 400 mm each wanting 8 or more strips' weight (-5 % / +10 %, some 0 / +15 %, some by strip
// count), stock a third above what the orders need (10 to 200 coils), trim 6 to 60 mm and 16
// or 24 knives.
Job RealisticJob(const Realistic& row) {
    std::mt19937 random(row.Seed);
    const auto pick = [&](long low, long high) {
        return std::uniform_int_distribution<long>(low, high)(random);
    };
    const long widths[] = {1000, 1219, 1250, 1500, 1524};
    Job job;
    double coilsNeeded = 0;
    for (int j = 0; j < row.Orders; ++j) {
        Order order;
        order.Label = std::to_string(j + 1).insert(0, 1, 'O');
        order.Width = Mm(pick(61, 800) * 5);
        const long strips = pick(8, row.MostStripsPerOrder);
        coilsNeeded += static_cast<double>(strips) * order.Width.ToDouble() / 1250;
        if (j % 7 == 6) {
            order.Kind = DemandKind::Strips;
            order.Strips = strips;
            order.Over = Decimal::Whole(10);
        } else {
            order.Kind = DemandKind::Weight;
            order.Weight = Decimal::Whole(static_cast<long>(6.4 * order.Width.ToDouble()) * strips);
            order.Under = Decimal::Whole(j % 3 == 2 ? 0 : 5);
            order.Over = Decimal::Whole(j % 3 == 2 ? 15 : 10);
        }
        job.Orders.push_back(order);
    }
    const long coils = std::clamp(static_cast<long>(coilsNeeded * 4 / 3), 10L, 200L);
    for (int t = 0; t < row.Sizes; ++t) {
        StockCoil coil;
        coil.Label = std::to_string(t + 1).insert(0, 1, 'S');
        coil.Width = Decimal::Whole(widths[t]);
        coil.Weight = Decimal::Whole(widths[t] * 64 / 10 + pick(-200, 200));
        coil.Count = std::max(2L, coils / row.Sizes);
        job.Stock.push_back(coil);
    }
    job.Line.TrimMin = Decimal::Whole(6);
    job.Line.TrimMax = Decimal::Whole(60);
    job.Line.Knives = row.Orders % 2 == 0 ? 24 : 16;
    return job;
}

void Count(benchmark::State& state, const Plan& plan) {
    state.counters["gap_pct"] = plan.GapPercent;
    state.counters["optimal"] = plan.Status == PlanStatus::Optimal ? 1 : 0;
    state.counters["infeasible"] = plan.Status == PlanStatus::Infeasible ? 1 : 0;
    state.counters["patterns"] = static_cast<double>(plan.Patterns.size());
    state.counters["coils"] = static_cast<double>(plan.CoilsUsed);
}

void RealisticPlan(benchmark::State& state, const Realistic& row) {
    const Job job = RealisticJob(row);
    PlanControl control;
    control.TimeLimit = std::chrono::seconds(1);
    Plan plan;
    for (auto _ : state) {
        plan = PlanJob(job, control);
    }
    Count(state, plan);
    long stock = 0;
    for (const StockCoil& coil : job.Stock) {
        stock += coil.Count;
    }
    state.counters["stock_coils"] = static_cast<double>(stock);
}

struct Packing {
    const char* Name;
    slivra::test::PackedCuttingStock Instance;
};

void CuttingStock(benchmark::State& state, const Packing& row) {
    long optimum = 0;
    const Job job = slivra::test::PackedJob(row.Instance, optimum);
    PlanControl control;
    control.TimeLimit = std::chrono::seconds(1);
    Plan plan;
    for (auto _ : state) {
        plan = PlanJob(job, control);
    }
    Count(state, plan);
    state.counters["orders"] = static_cast<double>(job.Orders.size());
    state.counters["above_optimum"] = static_cast<double>(plan.CoilsUsed - optimum);
}

struct Stop {
    const char* Name;
    const char* File;  // of tests/data
    int AfterMs;
};

Job ReadJobFile(const std::string& name) {
    std::ifstream file(std::string(SLIVRA_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return ReadJobJson(text.str());
}

// Each run is stopped AfterMs after its start, from a thread of its own, as the window's cancel
// does; the time is from the request to the planner's return.
void StopLatency(benchmark::State& state, const Stop& row) {
    using Clock = std::chrono::steady_clock;
    const Job job = ReadJobFile(row.File);
    double worst = 0;
    int endedFirst = 0;
    for (auto _ : state) {
        std::stop_source stop;
        PlanControl control;
        control.Stop = stop.get_token();
        control.TimeLimit = std::chrono::seconds(60);
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
        Clock::time_point stoppedAt{};
        const Clock::time_point start = Clock::now();
        std::thread stopper([&] {
            std::unique_lock lock(mutex);
            if (!ended.wait_until(lock, start + std::chrono::milliseconds(row.AfterMs),
                                  [&] { return done; })) {
                stoppedAt = Clock::now();
                stop.request_stop();
            }
        });
        const Plan plan = PlanJob(job, control);
        const Clock::time_point endedAt = Clock::now();
        {
            const std::lock_guard lock(mutex);
            done = true;
        }
        ended.notify_one();
        stopper.join();
        benchmark::DoNotOptimize(plan);
        double seconds = 0;
        if (stoppedAt == Clock::time_point{}) {
            ++endedFirst;
        } else {
            seconds = std::chrono::duration<double>(endedAt - stoppedAt).count();
        }
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["ended_first"] = endedFirst;
}

const Realistic kRealistic[] = {
    {"orders20_sizes1", 1, 20, 1, 40}, {"orders20_sizes3", 2, 20, 3, 40},
    {"orders40_sizes3", 3, 40, 3, 24}, {"orders40_sizes5", 4, 40, 5, 24},
    {"orders60_sizes2", 5, 60, 2, 16}, {"orders60_sizes5", 6, 60, 5, 16},
};

const Packing kPackings[] = {
    {"pieces120_widths_few", {11, 1000, 120, 4}}, {"pieces120_widths_many", {12, 1000, 120, 12}},
    {"pieces250_widths_few", {13, 2000, 250, 6}}, {"pieces250_widths_many", {14, 2000, 250, 16}},
    {"pieces500_widths_few", {15, 5000, 500, 8}}, {"pieces500_widths_many", {16, 5000, 500, 20}},
};

// The stops: each job file of tests/data stopped at each of these moments.
const std::pair<const char*, const char*> kStopJobs[] = {
    {"three_sizes", "stock-plan-three-sizes.json"},
    {"twenty_six_orders", "stock-plan-twenty-six-orders.json"},
};
const int kStopAfterMs[] = {0, 50, 200, 500, 1000, 2000};

const bool kRegistered = [] {
    for (const Realistic& row : kRealistic) {
        benchmark::RegisterBenchmark((std::string("Realistic/") + row.Name).c_str(), RealisticPlan,
                                     row)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    }
    for (const Packing& row : kPackings) {
        benchmark::RegisterBenchmark((std::string("CuttingStock/") + row.Name).c_str(),
                                     CuttingStock, row)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseRealTime();
    }
    for (const auto& [name, file] : kStopJobs) {
        for (const int afterMs : kStopAfterMs) {
            benchmark::RegisterBenchmark(
                (std::string("Stop/") + name + "/after_ms:" + std::to_string(afterMs)).c_str(),
                StopLatency, Stop{name, file, afterMs})
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5)
                ->UseManualTime();
        }
    }
    return true;
}();

}  // namespace
}  // namespace slivra::plan
