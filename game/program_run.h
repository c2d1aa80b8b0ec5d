#pragma once
#include <functional>
#include <string>

#include "foundation/ref_ptr.h"
#include "game/app_class.h"

// The program's life once it knows it is the only instance: the engine's manager and
// hooks, the start-up record, the settings read from "config.cfg" before the run and
// written back after it (also when the window was closed or the start failed), and the
// run of the application that makeApp gives. The player hands in its AppClass; the
// headless bot one that follows a script. Answers the process's exit status: 0, or 1
// when the application could not start.
using AppMaker = std::function<ref_ptr<AppClass>()>;
int RunProgram(const AppMaker& makeApp, const std::string& commandLine);
