#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "plan/Job.h"
#include "plan/Plan.h"
#include "plan/Planner.h"

class QWidget;

namespace slivra {

// The planning as the window calls it: plan::PlanJob, or a stand-in of a test.
using PlanFunction = std::function<plan::Plan(const plan::Job&, const plan::PlanControl&)>;

struct PlanRun {
    // Empty only when the user stopped the run before the planner held any plan.
    std::optional<plan::Plan> Plan;
    bool Cancelled = false;  // the user stopped it: the plan is the best one so far
};

// Plans the job on a thread of its own while the window goes on with its events, through the
// plan search's wait (WaitBesideWindow): the window takes no input meanwhile, a run still
// going after kProgressWindowDelay gets the progress window with the best plan and bound so
// far. A cancel returns at once with the best plan so far that the planner reported (its
// gap, TimedOut set), without waiting for the planner: the run is stopped and left to end on
// its own, its result dropped (see WaitForStoppedPlanRuns). Rethrows the planner's error
// (plan::JobError) of a run that ended.
PlanRun PlanBesideWindow(QWidget& window, const PlanFunction& planner, const plan::Job& job,
                         std::chrono::duration<double> timeLimit);

// Waits for the runs that a cancel left ending. The program's end waits for them in any case;
// the planner they run must not need what ends before (a test's stand-in, say).
void WaitForStoppedPlanRuns();

// The progress window's text for a planning run:
//   nothing yet             -> "正在排刀…"
//   objective 1020, bound 1000 -> "正在排刀…\n当前最好 1020，下界 1000，差距 1.96%"
QString PlanProgressText(const plan::PlanProgress& progress);

}  // namespace slivra
