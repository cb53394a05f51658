/*
 * Tests a timer that ticks from the event loop, a watch that tells whether a component was freed
 * meanwhile, and when a control keeps its stored bounds or a given height, depending on whether it
 * or its form is loading or being designed.
 */
#include "toolkit/Edit.h"
#include "toolkit/Forms.h"
#include "toolkit/FreeWatch.h"
#include "toolkit/IntervalTimer.h"
#include "toolkit/StoredBounds.h"

#include "support/WidgetDriver.h"
#include "support/TestSupport.h"

namespace {

TEST(IntervalTimer, TicksFromTheEventLoopAndTakesANewIntervalWhileRunning) {
  TQtIntervalTimer timer;
  int ticks = 0;
  timer.OnTick = [&] {
    ++ticks;
    // A new interval set inside the handler must take effect while the timer keeps running, as the
    // later checks of Interval and Active show.
    timer.SetInterval(1);
  };
  timer.Start(5);
  EXPECT_TRUE(timer.Active());
  EXPECT_EQ(timer.Interval(), 5);
  EXPECT_TRUE(ProcessEventsUntil([&] { return ticks >= 3; }));
  EXPECT_EQ(timer.Interval(), 1);
  EXPECT_TRUE(timer.Active());
  timer.Stop();
  const int seen = ticks;
  // Spins the event loop until its limit of 30 with a condition that never holds, so any tick
  // after Stop would show as a change in ticks.
  ProcessEventsUntil([] { return false; }, 30);
  EXPECT_EQ(ticks, seen);
}

TEST(IntervalTimer, AHandlerMayFreeItsTimer) {
  auto* timer = new TQtIntervalTimer;
  bool ran = false;
  timer->OnTick = [&] {
    ran = true;
    // The timer is deleted from inside its own tick, and the test only passes if nothing touches
    // it afterwards.
    delete timer;
  };
  timer->Start(1);
  EXPECT_TRUE(ProcessEventsUntil([&] { return ran; }));
  ProcessEventsUntil([] { return false; }, 20);  // the Qt timer goes after the tick
}

TEST(FreeWatch, TellsWhetherTheComponentWentMeanwhile) {
  auto* watched = new TComponent(nullptr);
  TFreeWatch kept(watched);
  {
    TFreeWatch watch(watched);
    EXPECT_FALSE(watch.Gone());
    // Freeing the component must be seen by both watches, including kept, which outlives this
    // inner one.
    TComponent::Free(watched);
    EXPECT_TRUE(watch.Gone());
  }
  EXPECT_TRUE(kept.Gone());
  TComponent survivor(nullptr);
  { TFreeWatch watch(&survivor); }  // a watch that ends first leaves no link behind
  EXPECT_FALSE(TFreeWatch(&survivor).Gone());
}

TEST(StoredBounds, KeptWhileTheControlOrAContainerLoadsOrIsDesigned) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  EXPECT_FALSE(KeepsStoredBounds(*edit));
  form.BeginLoading();
  EXPECT_TRUE(KeepsStoredBounds(*edit));
  form.EndLoading();
  edit->SetDesigning(true);
  EXPECT_TRUE(KeepsStoredBounds(*edit));
  edit->SetDesigning(false);
  // Only the form is designed now, since the edit's own designing was just turned off.
  form.SetDesigning(true, false);
  EXPECT_TRUE(KeepsStoredBounds(*edit));
}

TEST(StoredBounds, AGivenHeightStandsWhileLoadingAndWhileDesignedOnlyWhenItIsTheHeightAlreadyThere) {
  TForm form(nullptr);
  auto* edit = new TEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(0, 0, 100, 9);
  const struct {
    const char* state;
    bool loading, designed;
    int height;
    bool kept;
  } cases[] = {{"plain, the same height", false, false, 9, false}, {"loading, another height", true, false, 5, true},
               {"designed, the same height", false, true, 9, true}, {"designed, another height", false, true, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    if (c.loading) form.BeginLoading();
    form.SetDesigning(c.designed, false);
    EXPECT_EQ(KeepsGivenHeight(*edit, c.height), c.kept);
    // Each case puts the form back to plain before the next one, so the states of earlier cases do
    // not carry over.
    form.SetDesigning(false, false);
    if (c.loading) form.EndLoading();
  }
}

}  // namespace
