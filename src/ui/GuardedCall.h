// Runs the work of an event handler so that a failure that escapes it (an unwritable settings
// file, a program fault) becomes a German message dialog instead of ending the program.
#pragma once

#include <functional>

class QWidget;

void RunGuarded(QWidget* parent, const std::function<void()>& work);
