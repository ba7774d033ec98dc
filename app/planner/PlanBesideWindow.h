#pragma once

#include <QString>
#include <chrono>
#include <functional>

#include "plan/Job.h"
#include "plan/Plan.h"
#include "plan/Planner.h"

class QWidget;

namespace slivra {

// The planning as the window calls it: plan::PlanJob, or a stand-in of a test.
using PlanFunction = std::function<plan::Plan(const plan::Job&, const plan::PlanControl&)>;

struct PlanRun {
    plan::Plan Plan;
    bool Cancelled = false;  // the user stopped it: the plan is the best one so far
};

// Plans the job on a thread of its own while the window goes on with its events, through the
// plan search's wait (WaitBesideWindow): the window takes no input meanwhile, a run still
// going after kProgressWindowDelay gets the progress window with the best plan and bound so
// far, and its cancel stops the planner, which then returns its best plan so far with its
// gap. Rethrows the planner's error (plan::JobError).
PlanRun PlanBesideWindow(QWidget& window, const PlanFunction& planner, const plan::Job& job,
                         std::chrono::duration<double> timeLimit);

// The progress window's text for a planning run:
//   nothing yet             -> "正在排刀…"
//   objective 1020, bound 1000 -> "正在排刀…\n当前最好 1020，下界 1000，差距 1.96%"
QString PlanProgressText(const plan::PlanProgress& progress);

}  // namespace slivra
