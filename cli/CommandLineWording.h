#pragma once

#include <QTranslator>

/// The command line's own words for the few messages that the code it shares with the window
/// words for the window ("none of the open images"). Installed as the program's translator, so
/// that every command that shows such a message says it the command line's way while the window
/// keeps its words; any other text passes through unchanged.
class CommandLineWording : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};
