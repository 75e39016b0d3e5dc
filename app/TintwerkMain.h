#pragma once

#include <QMainWindow>

#include <memory>

namespace Ui {
class TintwerkMain;
}

/// The single window of the program: the welcome panel or the three image views, the color
/// group strip, the recolor editor and every menu command.
///
/// The window owns all application state. Widgets never change the model themselves; they report
/// through signals, and the window's slots change the model and then request refreshes.
class TintwerkMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TintwerkMain(QWidget* parent = nullptr);
    ~TintwerkMain() override;

    /// Switches between the welcome face (false: nothing open, the welcome panel shown and nearly
    /// every command disabled) and the working face (true: the three views shown, every command
    /// enabled).
    void setUIEnabledState(bool enabled);

private slots:
    void on_actionAbout_Tintwerk_triggered();

private:
    std::unique_ptr<Ui::TintwerkMain> ui;
};
