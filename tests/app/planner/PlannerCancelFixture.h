#pragma once

// The stock planning window with a planner that stands in for a long run which does not heed
// its stop, and the steps of a cancel: solve, cancel once the progress window shows the best
// plan so far, let the stopped run end.

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include "app/planner/PlanBesideWindow.h"
#include "app/search/SearchProgressWindow.h"
#include "tests/app/planner/PlannerFixture.h"
#include "tests/support/EnglishTexts.h"

namespace slivra::test {

// A planner that stands in for a long run which does not heed its stop: its first run reports
// a best plan so far (the real plan of the job, given a gap of 5 %) and a bound, then holds
// until the test releases it (or ten seconds pass), and returns a plan of its own, which no
// window may show. Every later run returns the real plan at once.
class HeldPlanner {
  public:
    explicit HeldPlanner(bool reportsBest) : m_reportsBest(reportsBest) {}

    plan::Plan operator()(const plan::Job& job, const plan::PlanControl& control) {
        std::unique_lock lock(m_mutex);
        if (++m_runs > 1) {
            return plan::PlanJob(job);
        }
        plan::PlanProgress progress{plan::PlanStage::WholeCoils, 0.5, 2100.0, 2000.0, nullptr};
        if (m_reportsBest) {
            auto best = std::make_shared<plan::Plan>(plan::PlanJob(job));
            best->Status = plan::PlanStatus::Gap;
            best->LowerBound = 1900;
            best->GapPercent = 5;
            best->TimedOut = true;
            progress.Best = std::move(best);
        }
        lock.unlock();
        control.Progress(progress);
        lock.lock();
        m_reported = true;
        // A window that waits for it fails the test after a while rather than hang.
        m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_released; });
        m_stopSeen = control.Stop.stop_requested();
        m_firstReturned = true;
        plan::Plan late;
        late.Status = plan::PlanStatus::Infeasible;
        late.Reason = "the late result of a stopped run";
        return late;
    }

    void Release() {
        const std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    bool Reported() {
        const std::lock_guard lock(m_mutex);
        return m_reported;
    }
    bool FirstReturned() {
        const std::lock_guard lock(m_mutex);
        return m_firstReturned;
    }
    bool StopSeen() {
        const std::lock_guard lock(m_mutex);
        return m_stopSeen;
    }

  private:
    const bool m_reportsBest;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_runs = 0;
    bool m_reported = false;
    bool m_released = false;
    bool m_firstReturned = false;
    bool m_stopSeen = false;
};

// Made before the window, which is given the planner.
struct HeldPlannerHolder {
    explicit HeldPlannerHolder(bool reportsBest)
        : m_held(std::make_shared<HeldPlanner>(reportsBest)) {}
    std::shared_ptr<HeldPlanner> m_held;
};

class PlannerCancelFixture : protected HeldPlannerHolder, public PlannerFixture {
  protected:
    explicit PlannerCancelFixture(bool reportsBest = true)
        : HeldPlannerHolder(reportsBest),
          PlannerFixture([held = m_held](const plan::Job& job, const plan::PlanControl& control) {
              return (*held)(job, control);
          }) {
        Window().SetTexts(SmallJob());
    }
    // A test that fails half-way still lets the run end.
    ~PlannerCancelFixture() override { m_held->Release(); }

    // Solves, and once the progress window shows the planner's report, cancels the way given.
    void SolveAndCancel(const std::function<void(PlannerWindow&, SearchProgressWindow&)>& cancel) {
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* progress = Window().findChild<SearchProgressWindow*>();
            if (progress && progress->isVisible() && m_held->Reported()) {
                watch.stop();
                m_progressText = progress->Text()->text();
                m_progressTexts = ReadableTexts(*progress);
                cancel(Window(), *progress);
            }
        });
        watch.start(5);
        QTest::mouseClick(Window().SolveButton(), Qt::LeftButton);
    }

    // Lets the stopped run end, and gives its late result every chance to show.
    void EndTheStoppedRun() {
        m_held->Release();
        WaitForStoppedPlanRuns();
        QCoreApplication::processEvents();
        EXPECT_TRUE(m_held->FirstReturned());
        EXPECT_TRUE(m_held->StopSeen()) << "the stopped run was asked to stop";
    }

    // The progress window's text, and every text on it, as the cancel came.
    QString m_progressText;
    QStringList m_progressTexts;
};

}  // namespace slivra::test
