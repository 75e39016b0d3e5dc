// The window's whole work for each thing an artist does on a big sheet: a slider step of the
// recolor editor, a click that selects a color, Create Group from Selection and a step of the
// automatic grouping preview, each measured through the real window on the offscreen platform
// (the slot, the refreshes it asks for and the painting that follows), beside a copy of the
// sheet's pixels in the same run.
//
// Figures are process CPU time: waiting for a refresh timer is not work, but a worker thread's
// computing is.

#include "SpriteSheet.h"

#include "app/AutoGroupPreview.h"
#include "app/MemoryPolicy.h"
#include "app/Prompter.h"
#include "app/TintwerkMain.h"
#include "dialogs/AutomaticGroupGeneration.h"
#include "document/RecolorDocument.h"
#include "model/Palette.h"
#include "widgets/ImageViewer.h"
#include "widgets/LinearSlider.h"
#include "widgets/PaletteGroupView.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QUndoStack>

#include <cmath>
#include <functional>
#include <random>

namespace {

constexpr int sheetSize = 4096;
constexpr int colorCount = 56000;

// A painted sheet at its worst for run-based shortcuts: half the pixels transparent, the other
// half drawn from about 56,000 colors with hardly a pixel equal to its neighbour.
QImage busySheet()
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<QRgb> colors;
    colors.reserve(colorCount);
    for (int i = 0; i < colorCount; ++i)
        colors.push_back(qRgb(channel(rng), channel(rng), channel(rng)));
    std::uniform_int_distribution<std::size_t> pick(0, colors.size() - 1);
    std::bernoulli_distribution transparent(0.5);
    QImage image(sheetSize, sheetSize, QImage::Format_ARGB32);
    for (int y = 0; y < sheetSize; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < sheetSize; ++x)
            row[x] = transparent(rng) ? 0u : colors[pick(rng)];
    }
    return image;
}

// Answers every question of the window with "go on".
class AgreeingPrompter : public Prompter
{
public:
    explicit AgreeingPrompter(QString file) : file(std::move(file)) {}
    QStringList getOpenFileNames(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {file};
    }
    QMessageBox::StandardButton showMessage(const PromptMessage& message) override
    {
        return message.buttons.testFlag(QMessageBox::Open) ? QMessageBox::Open : QMessageBox::Ok;
    }

private:
    QString file;
};

struct Setup
{
    QTemporaryDir folder;
    QImage sheet = busySheet();
    std::unique_ptr<TintwerkMain> window;

    Setup()
    {
        const QString file = folder.filePath(QStringLiteral("sheet.png"));
        sheet.save(file);
        window = std::make_unique<TintwerkMain>();
        window->setPrompter(std::make_unique<AgreeingPrompter>(file));
        window->resize(1280, 860);
        window->show();
        window->findChild<QAction*>(QStringLiteral("actionOpen_Color_Image"))->trigger();
        settle([] { return true; });
        regroup(16);
        // The pixels listed by color, as they are soon after an image is shown.
        QThreadPool::globalInstance()->waitForDone();
    }

    // Runs the event loop until `done` holds and nothing more is waiting, paints included.
    void settle(const std::function<bool()>& done)
    {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QTest::qWait(40);
    }

    ImageViewer* viewer(const char* name) const
    {
        return window->findChild<ImageViewer*>(QLatin1String(name));
    }

    AutoGroupPreview* autoGroups() const { return window->findChild<AutoGroupPreview*>(); }

    // Automatic grouping into `groups` groups, kept as the dialog's Generate keeps it.
    void regroup(int groups)
    {
        autoGroups()->createBackupPalette(window->editedGroup());
        previewStep(groups);
        autoGroups()->deleteBackupPalette();
        settle([] { return true; });
    }

    // One preview of the automatic grouping dialog, up to the refreshed views.
    void previewStep(int groups)
    {
        const int before = window->refreshCounts().recolor;
        const auto* dialog = window->findChild<AutomaticGroupGeneration*>();
        autoGroups()->autoGenerateGroups(groups, true, dialog->settings());
        waitFor([&] { return window->refreshCounts().recolor > before; });
    }

    void waitFor(const std::function<bool()>& done)
    {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The paint that shows the refresh.
        QCoreApplication::processEvents();
    }

    // A visible pixel of a color in the given group.
    QPoint pixelOf(const std::shared_ptr<PaletteColor>& color) const
    {
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if (sheet.pixel(x, y) == color->GetColor().rgba())
                    return {x, y};
        return {};
    }
};

Setup& setup()
{
    static Setup made;
    return made;
}

void BM_CopyBaseline(benchmark::State& state)
{
    measureCopy(state, setup().sheet);
}

// One step of a recolor slider on a group of about 3,500 colors: the group remaps its colors
// and the recolor view follows.
void BM_SliderStep(benchmark::State& state)
{
    Setup& s = setup();
    const auto& views = s.window->colorGroupViews();
    PaletteGroupView* chosen = views.front();
    for (PaletteGroupView* view : views) {
        if (std::abs(view->GetPaletteGroup()->GetColorCount() - 3500) <
            std::abs(chosen->GetPaletteGroup()->GetColorCount() - 3500))
            chosen = view;
    }
    emit chosen->paletteGroupClicked(chosen);
    state.counters["colors"] = chosen->GetPaletteGroup()->GetColorCount();
    if (s.window->editedGroup() != chosen->GetPaletteGroup())
        qFatal("the group is not edited");
    // Every step moves the slider: a value the group already has changes nothing.
    auto* hue = s.window->findChild<LinearSlider*>(QStringLiteral("hueSlider"));
    static int step = 0;
    for (auto _ : state) {
        const int before = s.window->refreshCounts().recolor;
        hue->setValue(float(10 + (step++ % 50)));
        s.waitFor([&] { return s.window->refreshCounts().recolor > before; });
    }
}

// A click on the original view that selects one color: the overlay on all three views.
void BM_ClickSelect(benchmark::State& state)
{
    Setup& s = setup();
    const auto colors = s.window->currentPalette().GetAllColors();
    const QPoint points[] = {s.pixelOf(colors[100]), s.pixelOf(colors[2000])};
    ImageViewer* original = s.viewer("originalImageViewer");
    static int step = 0;
    for (auto _ : state) {
        const int before = s.window->refreshCounts().overlay;
        emit original->imageClicked(points[step++ % 2], original);
        s.waitFor([&] { return s.window->refreshCounts().overlay > before; });
    }
}

// Create Group from Selection with 1,000 colors selected: the strip and the three views. Each
// step is undone, unmeasured, so that every step starts from the same grouping.
void BM_CreateGroup(benchmark::State& state)
{
    Setup& s = setup();
    const auto colors = s.window->currentPalette().GetAllColors();
    std::vector<QPoint> points;
    for (std::size_t i = 0; i < 1000; ++i)
        points.push_back(s.pixelOf(colors[i * 37 % colors.size()]));
    ImageViewer* original = s.viewer("originalImageViewer");
    QAction* create = s.window->findChild<QAction*>(QStringLiteral("actionIsolate_Selected_Color"));
    for (auto _ : state) {
        state.PauseTiming();
        QTest::keyPress(s.window->windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
        for (const QPoint& point : points)
            emit original->imageClicked(point, original);
        QTest::keyRelease(s.window->windowHandle(), Qt::Key_Shift, Qt::NoModifier);
        s.settle([] { return true; });
        const auto before = s.window->refreshCounts();
        state.ResumeTiming();

        create->trigger();
        s.waitFor([&] {
            const auto now = s.window->refreshCounts();
            return now.recolor > before.recolor && now.control > before.control &&
                   now.overlay > before.overlay;
        });

        state.PauseTiming();
        s.window->currentDocument().undoStack()->undo();
        s.settle([] { return true; });
        state.ResumeTiming();
    }
}

// One preview of automatic grouping, carrying the recolors, in plain or CIE distances.
void BM_PreviewStep(benchmark::State& state)
{
    Setup& s = setup();
    const int groups = int(state.range(0));
    // The window's dialog holds the settings that its requests carry.
    auto* dialog = s.window->findChild<AutomaticGroupGeneration*>();
    auto* cie = dialog->findChild<QCheckBox*>(QStringLiteral("CIEDistance"));
    cie->setChecked(state.range(1) != 0);
    // A selection left by the benchmarks before would pulse, and its drawing count, throughout.
    s.window->findChild<QAction*>(QStringLiteral("actionSelect_None"))->trigger();
    s.settle([] { return true; });
    s.autoGroups()->createBackupPalette(s.window->editedGroup());
    for (auto _ : state)
        s.previewStep(groups);
    s.autoGroups()->restoreBackupPalette();
    s.settle([] { return true; });
    cie->setChecked(false);
}

void registerAll()
{
    const auto common = [](benchmark::internal::Benchmark* b) {
        b->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
    };
    common(benchmark::RegisterBenchmark("BM_CopyBaseline", BM_CopyBaseline)->MinWarmUpTime(0.5));
    common(benchmark::RegisterBenchmark("BM_SliderStep", BM_SliderStep)->MinTime(2));
    common(benchmark::RegisterBenchmark("BM_ClickSelect", BM_ClickSelect)->MinTime(2));
    // Steps of a few tens of milliseconds on a shared machine: enough of them that one slow
    // step does not decide the figure.
    common(benchmark::RegisterBenchmark("BM_CreateGroup", BM_CreateGroup)->Iterations(16));
    common(benchmark::RegisterBenchmark("BM_PreviewStep", BM_PreviewStep)
               ->ArgNames({"groups", "cie"})
               ->Args({16, 0})
               ->Args({16, 1})
               ->Args({255, 0})
               ->Args({255, 1})
               ->Iterations(12));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    useHeapForLargeImages();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    setup();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window goes before the application object does.
    setup().window.reset();
    return 0;
}
