// Cost of the layout check of the movie panel: all 64 controls, as laid out
// and at 120 dpi, so that it can run after every step of a drag. Arg 0 is
// the built-in arrangement (nothing to report); arg 1 has ten captions too
// long for their rows, so every report is also built.
#include "frame/DefaultLayout.h"
#include "frame/LayoutCheck.h"
#include "frame/MovieFrame.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CheckLayout(benchmark::State& state) {
  TMovieFrame frame(nullptr);
  frame.BeginLoading();
  frame.Constraints().SetMinWidth(553);
  frame.Constraints().SetMinHeight(635);
  frame.SetBounds(0, 0, 553, 635);
  frame.EndLoading();
  ApplyDefaultGUI(frame);
  if (state.range(0) == 1)
    for (const char* name : {"LYear", "LURL", "LTranslatedTitle", "LSource", "LProducer", "LOriginalTitle", "LMedia",
                             "LDirector", "LCountry", "LBorrower"})
      frame.Child(QString::fromLatin1(name))->SetCaption(QStringLiteral("A caption far too long for its row:"));
  size_t problems = 0;
  for (auto _ : state) {
    const std::vector<TLayoutProblem> found = CheckLayout(frame, TLayoutCheckScope::AlsoAt120);
    problems = found.size();
    benchmark::DoNotOptimize(problems);
  }
  state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
