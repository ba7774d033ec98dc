#include "app/planner/PlanBesideWindow.h"

#include <QCoreApplication>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

#include "app/planner/PlanFigureText.h"
#include "app/search/SearchBesideWindow.h"
#include "app/search/WorkThread.h"

namespace slivra {

namespace {

// One planning run on a thread of its own; destroying it stops the run and waits for it.
class PlanThread {
  public:
    PlanThread(const PlanFunction& planner, const plan::Job& job,
               std::chrono::duration<double> timeLimit)
        : m_thread([this, planner, job, timeLimit](std::stop_token stop) {
              plan::PlanControl control;
              control.Stop = std::move(stop);
              control.TimeLimit = timeLimit;
              control.Progress = [this](const plan::PlanProgress& progress) {
                  const std::lock_guard lock(m_mutex);
                  m_progress = progress;
              };
              m_plan = planner(job, control);
          }) {}

    bool Ended() const { return m_thread.Ended(); }
    plan::PlanProgress Progress() const {
        const std::lock_guard lock(m_mutex);
        return m_progress;
    }
    void Stop() { m_thread.Stop(); }
    plan::Plan Result() {
        m_thread.Wait();
        return *m_plan;
    }

  private:
    mutable std::mutex m_mutex;
    plan::PlanProgress m_progress;
    std::optional<plan::Plan> m_plan;
    // Last, so that it is joined before what it writes goes.
    WorkThread m_thread;
};

// The runs the user stopped that are still ending, each left to end on its own and its result
// dropped. Ended ones go as the next one comes; the rest when the program ends (each waited
// for, by then long after its stop).
class StoppedRuns {
  public:
    void Add(std::unique_ptr<PlanThread> run) {
        run->Stop();
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_runs,
                      [](const std::unique_ptr<PlanThread>& ended) { return ended->Ended(); });
        m_runs.push_back(std::move(run));
    }

    void WaitForAll() {
        std::vector<std::unique_ptr<PlanThread>> runs;
        {
            const std::lock_guard lock(m_mutex);
            runs.swap(m_runs);
        }
        // Each run's thread is waited for as it goes.
    }

  private:
    std::mutex m_mutex;
    std::vector<std::unique_ptr<PlanThread>> m_runs;
};

StoppedRuns& Stopped() {
    static StoppedRuns runs;
    return runs;
}

}  // namespace

QString PlanProgressText(const plan::PlanProgress& progress) {
    QString text = QCoreApplication::translate("PlanBesideWindow", "正在排刀…");
    if (progress.Objective) {
        text += "\n" + QCoreApplication::translate("PlanBesideWindow", "当前最好 %1")
                           .arg(FigureText(*progress.Objective));
        if (progress.Bound) {
            text += QCoreApplication::translate("PlanBesideWindow", "，下界 %1，差距 %2%")
                        .arg(FigureText(*progress.Bound))
                        .arg(PercentText(GapPercent(*progress.Objective, *progress.Bound)));
        }
    }
    return text;
}

PlanRun PlanBesideWindow(QWidget& window, const PlanFunction& planner, const plan::Job& job,
                         std::chrono::duration<double> timeLimit) {
    auto thread = std::make_unique<PlanThread>(planner, job, timeLimit);
    PlanRun run;
    run.Cancelled = WaitBesideWindow(
        window, {[&] { return thread->Ended(); }, [&] { return thread->Progress().Fraction; },
                 [&] { thread->Stop(); }, [&] { return PlanProgressText(thread->Progress()); }});
    if (run.Cancelled && !thread->Ended()) {
        if (const auto best = thread->Progress().Best) {
            run.Plan = *best;
        }
        Stopped().Add(std::move(thread));
        return run;
    }
    thread->Stop();
    run.Plan = thread->Result();
    return run;
}

void WaitForStoppedPlanRuns() { Stopped().WaitForAll(); }

}  // namespace slivra
