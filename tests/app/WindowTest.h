#pragma once

#include "ScriptedPrompter.h"

#include "app/TintwerkMain.h"
#include "dialogs/AutomaticGroupGeneration.h"
#include "widgets/ImageViewer.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

/// What every test of the window starts from: a window that asks a script instead of a person,
/// temporary folders for its files and settings, and the gestures a user makes.
class WindowTest
{
protected:
    /// For initTestCase(): the resources, and the temporary folders for files and settings.
    bool prepareFolders()
    {
        Q_INIT_RESOURCE(Resources);
        if (!dir.isValid() || !settingsDir.isValid())
            return false;
        useTemporarySettings(settingsDir);
        return true;
    }

    /// For init(): a fresh window on screen.
    bool openWindow()
    {
        window = std::make_unique<TintwerkMain>();
        auto scripted = std::make_unique<ScriptedPrompter>();
        prompter = scripted.get();
        window->setPrompter(std::move(scripted));
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    /// For cleanup(): closes the window; false when the script held answers nobody asked for.
    bool closeWindow()
    {
        const bool allUsed = prompter->messageAnswers.empty() && prompter->fileAnswers.empty() &&
                             prompter->fileListAnswers.empty() && prompter->textAnswers.empty() &&
                             prompter->numberAnswers.empty();
        window.reset();
        return allUsed;
    }

    /// Saves the image as a PNG file of that name in the temporary folder and returns its path.
    QString writeImage(const QString& name, const QImage& image) const
    {
        const QString path = dir.filePath(name);
        if (!image.save(path, "PNG"))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    template <typename T> T* child(const char* name) const
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("the window has no %s", name);
        return found;
    }

    void trigger(const char* action) const { child<QAction>(action)->trigger(); }

    /// "Open Color Images..." with these files chosen in the dialog.
    void openColorImages(const QStringList& files)
    {
        prompter->fileListAnswers.push_back(files);
        trigger("actionOpen_Color_Image");
    }

    /// A click on an image pixel in one of the three views, with or without Shift held.
    void click(const char* viewerName, QPoint point, bool shift = false)
    {
        auto* viewer = child<ImageViewer>(viewerName);
        if (shift)
            QTest::keyPress(window->windowHandle(), Qt::Key_Shift, Qt::ShiftModifier);
        emit viewer->imageClicked(point, viewer);
        if (shift)
            QTest::keyRelease(window->windowHandle(), Qt::Key_Shift, Qt::NoModifier);
    }

    /// "Automatic Group Generation...": `work` operates the modal dialog from inside its event
    /// loop; a dialog left open is cancelled. False when the dialog did not come up.
    bool runAutomaticGrouping(const std::function<void(AutomaticGroupGeneration&)>& work)
    {
        bool ran = false;
        QTimer::singleShot(0, window.get(), [&] {
            auto* dialog = qobject_cast<AutomaticGroupGeneration*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            ran = true;
            work(*dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        trigger("actionAutomatic_Group_Generation");
        return ran;
    }

    QTemporaryDir dir;
    QTemporaryDir settingsDir;
    std::unique_ptr<TintwerkMain> window;
    ScriptedPrompter* prompter = nullptr;
};
