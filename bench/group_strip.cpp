// Building the window's color group strip for palettes of many one-color groups: the views
// added one by one to the shown row (as the strip was first built, each view shown and laid
// out on its own), beside the same views added through WidgetRowFill. Each figure includes
// the event processing that shows, lays out and paints the strip.

#include "model/PaletteGroup.h"
#include "widgets/PaletteGroupView.h"
#include "widgets/WidgetRowFill.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>

#include <memory>
#include <vector>

namespace {

std::vector<std::shared_ptr<PaletteGroup>> oneColorGroups(int count)
{
    std::vector<std::shared_ptr<PaletteGroup>> groups;
    groups.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const QRgb rgb = 0xff000000u | ((quint32(i) * 2654435761u) & 0xffffffu);
        groups.push_back(std::make_shared<PaletteGroup>(std::vector<std::shared_ptr<PaletteColor>>{
            std::make_shared<PaletteColor>(QColor::fromRgba(rgb))}));
    }
    return groups;
}

void settle()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

// The strip as the window holds it: a row with the form's spacing inside a scroll area, shown.
struct Strip
{
    QScrollArea scroll;
    QFrame* row = new QFrame;
    std::vector<PaletteGroupView*> views;

    Strip()
    {
        auto* layout = new QHBoxLayout(row);
        layout->setSpacing(12);
        layout->setContentsMargins(12, 6, 12, 12);
        scroll.setWidgetResizable(true);
        scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll.setWidget(row);
        scroll.resize(900, 120);
        scroll.show();
        settle();
    }

    PaletteGroupView* makeView(const std::vector<std::shared_ptr<PaletteGroup>>& groups, std::size_t i)
    {
        auto* view = new PaletteGroupView(groups[i], nullptr);
        view->setGroupNumber(int(i) + 1);
        views.push_back(view);
        return view;
    }

    void clear()
    {
        WidgetRowFill fill(row);
        for (PaletteGroupView* view : views)
            delete view;
        views.clear();
        fill.clear();
        settle();
    }
};

void BM_StripOneByOne(benchmark::State& state)
{
    const auto groups = oneColorGroups(int(state.range(0)));
    Strip strip;
    for (auto _ : state) {
        for (std::size_t i = 0; i < groups.size(); ++i)
            strip.row->layout()->addWidget(strip.makeView(groups, i));
        settle();
        state.PauseTiming();
        strip.clear();
        state.ResumeTiming();
    }
    state.SetLabel("baseline: shown and laid out one by one");
}

void BM_StripRowFill(benchmark::State& state)
{
    const auto groups = oneColorGroups(int(state.range(0)));
    Strip strip;
    for (auto _ : state) {
        {
            WidgetRowFill fill(strip.row);
            for (std::size_t i = 0; i < groups.size(); ++i)
                fill.add(strip.makeView(groups, i));
        }
        settle();
        state.PauseTiming();
        strip.clear();
        state.ResumeTiming();
    }
    state.SetLabel("one layout pass, bundled");
}

// The one-by-one build grows with the square of the count: 20,000 would take minutes.
BENCHMARK(BM_StripOneByOne)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StripRowFill)->Arg(500)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Widgets need a platform; nothing reaches a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
